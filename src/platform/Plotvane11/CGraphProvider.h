#pragma once
// The graph provider as the program calls it: a job document names the
// output folder and file; the graph definition is a file.

#include <string>

namespace Plotvane11 {

class CGraphProvider {
 public:
  // jobXml: a document whose `Parameter` elements (attribute `name`) give
  // "OutputPath" and "OutputFile" (other parameters are not needed here);
  // graphDefPath: the full path of the filled graph definition. Draws the
  // graph; answers true. A job or definition that does not load, or a
  // drawing that cannot be written, raises the error.
  bool GenerateGraph(std::string& jobXml, std::string& graphDefPath);
};

}  // namespace Plotvane11

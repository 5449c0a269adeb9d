/*
 * Turns a job document and a graph definition file into a drawing: the job gives the folder and
 * file name, the definition gives the content, and DrawGraph does the rest. Both output parameters
 * are looked up before the definition is opened.
 */
#include "Plotvane11/CGraphProvider.h"

#include "Plotvane11/Graph.h"
#include "vb/Error.h"
#include "xml/DOMDocument.h"

namespace Plotvane11 {

bool CGraphProvider::GenerateGraph(std::string& jobXml, std::string& graphDefPath) {
  xml::DOMDocument job;
  if (!job.loadXML(jobXml)) vb::Raise(vb::err::InvalidProcedureCall, "Graph job: " + job.parseError().reason);
  auto parameter = [&](const char* name) {
    xml::Node n = job.selectSingleNode(std::string("//Parameter[@name=") + xml::XPathLiteral(name) + "]");
    if (!n) vb::Raise(vb::err::InvalidProcedureCall, std::string("Graph job: the parameter ") + name + " is missing.");
    return n.text();
  };
  const std::filesystem::path output = std::filesystem::path(parameter("OutputPath")) / parameter("OutputFile");
  xml::DOMDocument definition;
  if (!definition.load(graphDefPath))
    vb::Raise(vb::err::FileNotFound, "Graph definition '" + graphDefPath + "': " + definition.parseError().reason);
  // The extension asked for is replaced: "a.wmf" is written as "a.svg".
  DrawGraph(definition, output);
  return true;
}

}  // namespace Plotvane11

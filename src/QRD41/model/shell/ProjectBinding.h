#pragma once
// Binds an element object to the open project: its index database, opened
// for the object (the editor closes it when it ends), and its data file.

#include <filesystem>
#include <string_view>

#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/model/shell/basZelkor.h"
#include "dao/DBEngine.h"

namespace QRD41 {

template <class Element>
void BindToProject(Element& element, const std::filesystem::path& workFolder, std::string_view fileSuffix) {
  element.SetDBHandle(dao::DBEngine::Instance().OpenDatabase(
      workFolder / ProjectSchema::ProjectFileName(ProjectSchema::IndexDatabaseSuffix)));
  element.SetFileName(workFolder / ProjectSchema::ProjectFileName(fileSuffix));
}

// An element object bound to the project for the life of this holder,
// which closes the element's database at its end.
template <class Element>
struct BoundElement {
  BoundElement(const std::filesystem::path& workFolder, std::string_view fileSuffix) {
    BindToProject(element, workFolder, fileSuffix);
  }
  ~BoundElement() {
    dao::Database db = element.GetDBHandle();
    element.SetDBHandle(dao::Database());
    db.Close();
  }
  BoundElement(const BoundElement&) = delete;
  BoundElement& operator=(const BoundElement&) = delete;
  Element element;
};

// An editor's opening: binds the element (`bound` tells the editor to close
// the database later) and loads element `index` through the editor; false
// after the message of what failed was shown.
template <class Element, class Editor>
bool OpenElement(Element& element, Editor& editor, const std::filesystem::path& workFolder,
                 std::string_view fileSuffix, std::string_view formName, int32_t filesFailed, int32_t loadFailed,
                 int16_t index, bool& bound) {
  const bool opened = Trapped(formName, "ReadBinaryFile", false, [&] {
    BindToProject(element, workFolder, fileSuffix);
    bound = true;
    return true;
  });
  if (!opened) {
    ShowErrorMessage(Text(filesFailed));
    return false;
  }
  if (!editor.Load(index)) {
    ShowErrorMessage(Text(loadFailed));
    return false;
  }
  return true;
}

}  // namespace QRD41

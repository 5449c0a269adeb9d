#pragma once
// The program's services that need the toolkit or the data server, shared
// by the main window and the forms (set up by Program, live until exit).

#include <filesystem>
#include <string>

class QIcon;
class QWidget;

#include "KVL21/ProjectDataServer.h"
#include "help/Help.h"

namespace QRD41 {

class MDIZelkor;

inline KVL21::ProjectDataServer* gobjPDS = nullptr;
inline help::Help* gobjHelp = nullptr;
inline MDIZelkor* gMainWindow = nullptr;


// A form shown as the editor of a tree node. SaveData commits what the
// user typed; false when it cannot (the form has said why).
class EditorForm {
 public:
  virtual ~EditorForm() = default;
  virtual bool SaveData() = 0;
  // Shows the editor's values again in the unit system of gstrUnits (the
  // options dialog calls it after the unit system changed).
  virtual void UnitsChanged() = 0;
};

// The editor open in the main window, or none.
EditorForm* ActiveEditor();

// Shows every editor of the main window, the one open and those kept
// loaded while hidden, in the unit system of gstrUnits.
void EditorsFollowUnitSystem();

// Commits the editor that is open in the main window; true when there is
// none.
bool SaveData();

// Hands the program's unit converter to every unit field, unit list and
// unit label of a form. Every editor calls it before it shows values.
void DisplayUnits(QWidget& form);

// Puts every unit field, unit list and unit label of a form into the unit
// system of gstrUnits and shows its value again; a unit list keeps the unit
// it had selected. False when a field could not be refreshed.
bool SetUnitSystem(QWidget& form);

// Marks the project modified when the change came from the user: a unit
// field of the form storing a value typed other than the one it held, or
// another control (or a part of it) holding the form's focus. Values the
// program writes, keys typed before the box is left, refusals and a value
// typed again as it was leave the project as it was. Every form that marks
// the project modified goes through it.
void SetProjectModified(QWidget& form, QWidget& control);

// The program's answer to an entry a control refuses: a unit field whose
// own check fails, or a text or list box with a message: WarnUser (the
// status bar always; the beep and the box when the BeepSound and ShowErrMsgs
// options are "True" in any letter case); never changes the control.
void CheckBeepDisplayMsg(QWidget& control, const std::string& message);
// Shows the message on the status bar until the user's next key, and beeps
// and shows it in a box as the two options say, whatever asked for it.
void WarnUser(const std::string& message);
// Has every unit field of the program answer its refusals through WarnUser,
// and the status bar keep them until the next key and no longer than the
// form that showed them (installed at start-up; false removes it).
void InstallUnitFieldMessages(bool install);
// The status bar now shows `text`: a hint or refusal belongs to the form the
// focus is in, or to `form`'s when given (a refusal told as its box is
// left), and goes when that form closes or another form comes up over it.
// The usual text belongs to none.
void StatusShown(const std::string& text, QWidget* form = nullptr);
// The form a control belongs to: the editor in the main window's area that
// holds it, or else its window.
QWidget* FormOf(QWidget* control);

// A number typed past `longest` characters (trimmed) starts again with the
// character just typed, the caret after it. Other controls: nothing.
void RestrictInput(QWidget& control, int longest);

// The program's mark: a white Z on a blue tile, drawn at the sizes window
// frames and task bars ask for.
QIcon ProgramIcon();

// Shows the help topic of a form's help context number; says so when the
// help file cannot be shown.
void ShowHelpContext(int32_t context);

// After a document, web page or mail was handed to the desktop: tells the
// user when the desktop could not open `what`, so a click is never lost
// without a word.
void SayIfNotOpened(bool opened, const std::string& what);

// Removes the working folder the data server had open, when it is one of
// the server's working folders (its name carries the "~" mark) and is empty
// now; never follows a link.
void RemoveWorkingFolder(const std::string& workFolder);

}  // namespace QRD41

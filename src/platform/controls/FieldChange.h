#pragma once
// Which unit field is raising its Change signal right now: a form's handler
// tells by it the user's entry stored as the field is left (the field's
// StoringTypedChange) from a keystroke, a refusal or a value the program
// writes, whatever holds the focus by then.

namespace controls {

class UnitEntry;

// The field whose Change is being raised (the innermost, when a handler sets
// another field), or nullptr.
UnitEntry* FieldRaisingChange();

}  // namespace controls

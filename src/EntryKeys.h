#pragma once
// Keys in a box whose text sets the register (the hex field, the field
// list's rows), as they bear on the entry being typed.

class wxKeyEvent;
class wxTextEntry;

// A key that types over the box's whole text, selected: it begins a new
// entry, however the last one ended. Keys that move or select type nothing.
bool typesOverWholeText(const wxKeyEvent& event, const wxTextEntry& entry);

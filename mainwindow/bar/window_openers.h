#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>

#include "mainwindow/menus/options_menu_table.h"

class wxWindow;

// The windows the bar's menus open that are windows of their own: the control popups, the
// configuration dialog and the preset dialog. The menus call them only through here.

// The control popup of a Mode..., APF..., Contour..., Shift/Width..., Clarifier..., Notch or
// Speech Processor item, at a screen point.
void OpenControlPopup(mainwindow::OptionsAction action, wxWindow* parent, const wxPoint& point);

// The configuration dialog; `modesChanged` runs whenever it saved the mode table.
void OpenConfigDialog(wxWindow* parent, std::function<void()> modesChanged);
// Closes the configuration dialog when it is open, dropping its unsaved edits. Call it before
// changing the database, or its pages would write rows of the old database into the new one.
void CloseConfigDialog();

// The modal preset dialog for a mode; true when it stored a preset.
bool ShowAddPresetDialog(wxWindow* parent, const wxString& modeName);

/*
 * Puts the resolved target of the first file dropped on the Path field into it with ChangeValue,
 * which sends no text-change event, and accepts the drop.
 */
#include "configdialog/app_path_drop_target.h"

#include <wx/textctrl.h>

#include "configdialog/config_dialog_helpers.h"
#include "platform/shortcut_path.h"

AppPathDropTarget::AppPathDropTarget(wxTextCtrl* pathText) : pathText(pathText) {}

bool AppPathDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) {
    if (files.IsEmpty()) {
        return false;
    }
    pathText->ChangeValue(
        wxString::FromUTF8(platform::ResolveShortcutPath(files[0].utf8_string())));
    return true;
}

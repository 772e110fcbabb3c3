#include "configdialog/app_path_drop_target.h"

#include <wx/textctrl.h>

#include "configdialog/config_dialog_helpers.h"
#include "platform/shortcut_path.h"

AppPathDropTarget::AppPathDropTarget(wxTextCtrl* pathText) : pathText(pathText) {}

bool AppPathDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) {
    if (files.IsEmpty()) {
        return false;
    }
    pathText->ChangeValue(FromStore(platform::ResolveShortcutPath(ToStore(files[0]))));
    return true;
}

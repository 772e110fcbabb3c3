#include "configdialog/config_dialog.h"

// The pages still to be built show as empty tabs; each page's own source file takes the place
// of its lines here.

void ConfigDialog::BuildExternalAppsTab(wxPanel*) {}

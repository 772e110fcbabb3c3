#include "configdialog/config_dialog.h"

// The pages still to be built show as empty tabs; each page's own source file takes the place
// of its lines here.

void ConfigDialog::BuildModeEdgesTab(wxPanel*) {}

void ConfigDialog::BuildModeVisTab(wxPanel*) {}

void ConfigDialog::BuildRadioMenuTab(wxPanel*) {}

void ConfigDialog::OnReadRadioMenu() {}

// Saves the top left of the X screen as a PNG: screen_capture FILE WIDTH HEIGHT. Used to make
// the README's picture of the bar.
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: screen_capture FILE WIDTH HEIGHT\n");
        return 2;
    }
    wxApp::SetInstance(new wxApp());
    int toolkitArgc = 1;  // the arguments are this program's, not the toolkit's
    if (!wxEntryStart(toolkitArgc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "screen_capture: no display\n");
        return 1;
    }
    wxInitAllImageHandlers();
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    bool saved = false;
    {
        wxScreenDC screen;
        wxBitmap bitmap(width, height);
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, width, height, &screen, 0, 0);
        memory.SelectObject(wxNullBitmap);
        saved = bitmap.SaveFile(argv[1], wxBITMAP_TYPE_PNG);
    }
    wxEntryCleanup();
    return saved ? 0 : 1;
}

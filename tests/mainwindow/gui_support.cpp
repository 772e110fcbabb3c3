#include "gui_support.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <thread>

#include "free_port.h"
#include "platform/process.h"
#include "platform/tcp_client.h"

// libXtst ships without its header here; this is its one call the tests need.
extern "C" int XTestFakeButtonEvent(Display* display, unsigned int button, int isPress,
                                    unsigned long delay);

namespace gui_test {

namespace {

void PumpOnce() {
    wxTheApp->Yield(true);
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

}  // namespace

bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        PumpOnce();
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
}

void PumpFor(std::chrono::milliseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
        PumpOnce();
        std::this_thread::sleep_for(5ms);
    }
}

int DialogAnswerer::Enter(wxDialog* dialog) {
    Shown seen;
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
        seen.caption = box->GetCaption();
        seen.message = box->GetMessage();
        seen.style = box->GetMessageDialogStyle();
    } else {
        seen.caption = dialog->GetTitle();
    }
    shown.push_back(seen);
    return wxID_OK;
}

void TurnWheel(bool up) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return;
    }
    const unsigned int button = up ? 4 : 5;
    XTestFakeButtonEvent(display, button, True, 0);
    XTestFakeButtonEvent(display, button, False, 0);
    XFlush(display);
    XCloseDisplay(display);
}

int FreePort() {
    return test_ports::FreePort();
}

bool ServerProcess::Start() {
    std::filesystem::create_directories(folder_);
    const auto program = folder_ / "Capstan";
    std::filesystem::copy_file(HALYARD_CAPSTAN, program,
                               std::filesystem::copy_options::overwrite_existing);
    // A port taken between the look-up and the start only costs another try.
    for (int attempt = 0; attempt < 5; ++attempt) {
        port_ = FreePort();
        int error = 0;
        pid_ = platform::StartProcess(program.string(), {"--port", std::to_string(port_)}, error);
        if (pid_ < 0) {
            return false;
        }
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (platform::ConnectTcp("127.0.0.1", port_, 500).IsOpen()) {
                return true;
            }
            if (kill(pid_, 0) != 0 || !std::filesystem::exists("/proc/" + std::to_string(pid_))) {
                break;
            }
            std::this_thread::sleep_for(20ms);
        }
        Stop();
    }
    return false;
}

void ServerProcess::Stop() {
    if (pid_ <= 0) {
        return;
    }
    kill(pid_, SIGTERM);
    const auto proc = "/proc/" + std::to_string(pid_);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::filesystem::exists(proc) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    if (std::filesystem::exists(proc)) {
        kill(pid_, SIGKILL);
    }
    pid_ = -1;
}

}  // namespace gui_test

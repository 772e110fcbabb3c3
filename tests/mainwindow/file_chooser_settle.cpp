#include "file_chooser_settle.h"

#include <gtest/gtest.h>

#include <chrono>

#include "event_pump.h"

// GTK's and GLib's headers do not ship here; these are the calls this needs.
extern "C" {
using GtkCallback = void (*)(GtkWidget* widget, void* data);
unsigned long gtk_container_get_type();
unsigned long gtk_file_chooser_widget_get_type();
void gtk_container_forall(void* container, GtkCallback callback, void* data);
int g_type_check_instance_is_a(void* instance, unsigned long type);
void* g_main_context_find_source_by_user_data(void* context, void* userData);
}

namespace gui_test {
namespace {

// The GtkFileChooserWidget below `widget`, or null.
GtkWidget* FindChooserWidget(GtkWidget* widget) {
    if (widget == nullptr) {
        return nullptr;
    }
    if (g_type_check_instance_is_a(widget, gtk_file_chooser_widget_get_type()) != 0) {
        return widget;
    }
    if (g_type_check_instance_is_a(widget, gtk_container_get_type()) == 0) {
        return nullptr;
    }
    struct Search {
        GtkWidget* found = nullptr;
    } search;
    gtk_container_forall(
        widget,
        [](GtkWidget* child, void* data) {
            auto* search = static_cast<Search*>(data);
            if (search->found == nullptr) {
                search->found = FindChooserWidget(child);
            }
        },
        &search);
    return search.found;
}

}  // namespace

void LetFileChooserSettle(wxDialog* dialog) {
    GtkWidget* chooser = FindChooserWidget(dialog->GetHandle());
    if (chooser == nullptr) {
        return;
    }
    // The chooser's own timers carry the widget as their data.
    EXPECT_TRUE(PumpUntil(
        [&] { return g_main_context_find_source_by_user_data(nullptr, chooser) == nullptr; },
        std::chrono::seconds(15)))
        << "GTK's file chooser kept a timer pending";
}

}  // namespace gui_test

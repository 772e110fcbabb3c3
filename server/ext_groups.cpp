#include "server/ext_groups.h"

#include <memory>
#include <mutex>
#include <stdexcept>

#include "server/log.h"
#include "server/radio_server.h"
#include "server/relay_manager.h"
#include "server/text_number.h"

namespace capstan {
namespace {

// The program-side ports of a group: member name in the group object, default baud, and
// where the settings go. Every kind defaults to one stop bit.
struct GroupPortKind {
    const char* member;
    int defaultBaud;
    PortSettings ExtGroup::*settings;
    bool ExtGroup::*enabled;
};

constexpr GroupPortKind kGroupPortKinds[] = {
    {"cat", 38400, &ExtGroup::cat, &ExtGroup::catEnabled},
    {"ptt", 38400, &ExtGroup::ptt, &ExtGroup::pttEnabled},
    {"cw", 38400, &ExtGroup::cw, &ExtGroup::cwEnabled},
    {"winkey", 1200, &ExtGroup::winkey, &ExtGroup::winkeyEnabled},
    {"fsk", 45, &ExtGroup::fsk, &ExtGroup::fskEnabled},
};

bool AnyEnabled(const ExtGroup& group) {
    for (const GroupPortKind& kind : kGroupPortKinds) {
        if (group.*kind.enabled) {
            return true;
        }
    }
    return false;
}

}  // namespace

void ReadGroupPort(const JsonValue& group, const std::string& member, PortSettings& settings,
                   bool& enabled, int defaultBaud) {
    const JsonValue& object = group.Get(member);
    if (IsUnusedPortName(JsonText(object.Get("port")))) {
        enabled = false;
        return;
    }
    settings = ParsePortSettings(object, defaultBaud);
    enabled = true;
}

ExtGroupMap ReadExtGroups(const JsonValue& ext, std::map<int, std::string>& names) {
    names.clear();
    names[-1] = "Default";
    ExtGroupMap groups;
    // The members are kept in the byte order of their names, the order they are read in.
    for (const auto& [memberName, object] : ext.members) {
        const auto number = LeadingInt(memberName);
        if (!number) {
            throw std::runtime_error("app group name is no group number: " + memberName);
        }
        const JsonValue& name = object.Get("name");
        names[*number] = name.IsString() ? name.text : "Group " + memberName;

        ExtGroup group;
        for (const GroupPortKind& kind : kGroupPortKinds) {
            ReadGroupPort(object, kind.member, group.*kind.settings, group.*kind.enabled,
                          kind.defaultBaud);
        }
        // A later member with the same number replaces the ports only when it uses one.
        if (AnyEnabled(group)) {
            groups[*number] = group;
        }
    }
    return groups;
}

void ApplyExtGroups(RadioServer& server, const JsonValue& ext) {
    StopRelays(server);
    ExtGroupMap groups;
    {
        std::lock_guard lock(server.groupsMutex);
        groups = ReadExtGroups(ext, server.groupNames);
    }
    if (groups.empty()) {
        LogOut("[relay] No external app ports configured");
        return;
    }
    server.relays = std::make_unique<RelayManager>(server);
    server.relays->Start(groups);
}

void StopRelays(RadioServer& server) {
    if (server.relays) {
        server.relays->Stop();
        server.relays.reset();
    }
}

}  // namespace capstan

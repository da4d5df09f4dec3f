// Feeds arbitrary bytes to the plug-in reader and checks what must hold after any file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Forms.h"
#include "core/NumberText.h"
#include "plugins/PluginHandlers.h"
#include "plugins/PluginParser.h"
#include "support/Doubles.h"

namespace {

void require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// A claimed member is always shown. The converse does not hold: a command declared as "free"
// leaves a shown member claimable again.
void checkMember(const fd::ControlModel& member) {
    require(member.tag() == fd::kFree || member.visible());
}

void checkPool(fd::Forms& forms) {
    int chosen = 0;
    for (const auto& c : forms.Fragdeck.controls()) {
        if (c->container() != "frm_Plugin") {
            continue;
        }
        checkMember(*c);
        require(c->listCount() <= 10);
        if (c->kind() == fd::ControlKind::OptionButton) {
            chosen += c->chosen() ? 1 : 0;
            require(c->tag() == fd::kFree || c->tag().find(':') != std::string::npos);
        }
    }
    require(chosen <= 1);
    for (int number : {1, 2}) {
        for (int16_t i = 0; i < fd::kFlagBoxes; ++i) {
            const fd::ControlModel& box = forms.flagWindow(number).control("Check1", i);
            checkMember(box);
            require(box.tag() == fd::kFree || fd::Decimal(*fd::ReadInt32(box.tag())) == box.tag());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fd::test::TestServices doubles;
    fd::Services services = doubles.services();
    fd::Forms forms;
    forms.Fragdeck.Basedir = "C:\\Games\\Quake\\Fragdeck";
    fd::ConnectPluginHandlers(forms, services);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    fd::ReadPluginText(forms, services, bytes);
    checkPool(forms);
    require(doubles.dialogs.busyDepth == 0);
    return 0;
}

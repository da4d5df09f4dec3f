/*
 * Walks a plug-in's text once and claims each object when its closing brace arrives. A keyword
 * puts an object on the stack, take fills the innermost one from the lines of its body, and the
 * brace hands it to ClaimPluginObject. About lines and pictures are passed on as they are read,
 * without waiting for the brace of their info object.
 */
#include "plugins/PluginParser.h"

#include <string>

#include "plugins/OpenObjects.h"
#include "plugins/PluginAbout.h"
#include "plugins/PluginLoad.h"
#include "plugins/PluginObject.h"
#include "plugins/PluginSyntax.h"
#include "plugins/TextLines.h"

namespace fd {

namespace {

// Made for a single text: load_, with its record of the limits already told, starts fresh in each
// reader.
class PluginReader {
  public:
    PluginReader(Forms& forms, Services& services, std::string_view text)
        : forms_(forms),
          services_(services),
          load_(forms, services.dialogs),
          lines_(text),
          open_(text),
          about_(forms.Aboutplug.control("Textarea")) {}

    // One loop over the lines: at the top level only a keyword matters, inside an object
    // every line does. Objects still open when the file ends are dropped unclaimed.
    void readAll() {
        while (const auto line = lines_.next()) {
            const PluginLineParts parts = ReadPluginLine(*line);
            if (!open_.empty()) {
                take(parts);
            } else if (parts.kind == PluginLine::Keyword) {
                open(parts.trimmed);
            }
        }
        open_.clear();
        load_.finish();
    }

  private:
    void open(std::string_view keyword) {
        const PluginKind kind = PluginKindOf(keyword);
        // Clearing at the keyword makes a second info object replace the lines of the first
        // instead of adding to them.
        if (kind == PluginKind::Info) {
            about_.clear();
        }
        open_.open(kind);
    }

    void take(const PluginLineParts& line) {
        const PluginLine kind = line.kind;
        // Between a keyword and its opening brace other lines are skipped, even another keyword:
        // two keywords in a row and then a brace open the body of the first.
        if (!open_.inBody()) {
            if (kind == PluginLine::OpenBrace) {
                open_.enterBody();
            }
            return;
        }
        switch (kind) {
            case PluginLine::CloseBrace:
                // The claim reads the innermost object, so it must come before close takes that
                // object off the stack.
                ClaimPluginObject(load_, open_.innermost());
                open_.close();
                break;
            case PluginLine::Keyword:
                open(line.trimmed);
                break;
            case PluginLine::Property:
                apply(line);
                break;
            case PluginLine::Checked:
                open_.check();
                break;
            default:
                break;
        }
    }

    void apply(const PluginLineParts& line) {
        const PluginKey key = PluginKeyOf(line.key);
        const std::string_view value = line.value;
        // This is the innermost object's kind, so line and picture keys inside an object nested in
        // the info object have no effect.
        const bool info = open_.kind() == PluginKind::Info;
        switch (key) {
            case PluginKey::List:
                open_.addListEntry(value);
                break;
            case PluginKey::Line:
                if (info) {
                    about_.append(std::string(value));
                }
                break;
            case PluginKey::Picture:
                if (info) {
                    LoadPluginPicture(forms_, services_, std::string(value));
                }
                break;
            case PluginKey::Unknown:
                break;
            default:
                // An object has value slots only for the keys ahead of List in the enum, so List
                // and the keys without a slot must be caught by their own cases above.
                open_.set(key, value);
                break;
        }
    }

    Forms& forms_;
    Services& services_;
    PluginLoad load_;
    // The line reader and the object stack are both built on the same text, which must stay alive
    // until readAll returns.
    TextLines lines_;
    OpenObjects open_;
    PluginAboutText about_;
};

}  // namespace

void ReadPluginText(Forms& forms, Services& services, std::string_view text) {
    PluginReader(forms, services, text).readAll();
}

}  // namespace fd

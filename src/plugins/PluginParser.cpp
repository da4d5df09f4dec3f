#include "plugins/PluginParser.h"

#include <utility>

#include "core/TextHelpers.h"
#include "plugins/PluginAbout.h"
#include "plugins/PluginObject.h"
#include "plugins/PluginSyntax.h"

namespace fd {

namespace {

struct OpenObject {
    PluginObject object;
    bool inBody = false;
};

class ObjectReader {
  public:
    ObjectReader(Forms& forms, Services& services)
        : forms_(forms), services_(services), about_(forms.Aboutplug.control("Textarea")) {}

    void read(const std::string& keywordLine, PluginLineCursor& lines) {
        open(TrimBlanks(keywordLine));
        while (!open_.empty()) {
            const std::string* raw = lines.next();
            if (raw == nullptr) {
                return;
            }
            take(TrimBlanks(*raw));
        }
    }

  private:
    void open(const std::string& keyword) {
        const PluginKind kind = PluginKindOf(keyword);
        if (kind == PluginKind::Info) {
            about_.clear();
        }
        open_.push_back(OpenObject{PluginObject(kind)});
    }

    void take(const std::string& line) {
        const PluginLine kind = ClassifyPluginLine(line);
        OpenObject& current = open_.back();
        if (!current.inBody) {
            current.inBody = kind == PluginLine::OpenBrace;
            return;
        }
        switch (kind) {
            case PluginLine::CloseBrace:
                close();
                break;
            case PluginLine::Keyword:
                open(line);
                break;
            case PluginLine::Property:
                apply(current.object, line);
                break;
            case PluginLine::Checked:
                current.object.check();
                break;
            default:
                break;
        }
    }

    void close() {
        const PluginObject finished = std::move(open_.back().object);
        open_.pop_back();
        ClaimPluginObject(forms_, services_.dialogs, finished);
    }

    void apply(PluginObject& object, const std::string& line) {
        const PluginKey key = PluginKeyOf(KeyPart(line));
        std::string value = ValuePart(line);
        const bool info = object.kind() == PluginKind::Info;
        switch (key) {
            case PluginKey::List:
                object.addListEntry(std::move(value));
                break;
            case PluginKey::Line:
                if (info) {
                    about_.append(value);
                }
                break;
            case PluginKey::Picture:
                if (info) {
                    LoadPluginPicture(forms_, services_, value);
                }
                break;
            case PluginKey::Unknown:
                break;
            default:
                object.set(key, std::move(value));
                break;
        }
    }

    Forms& forms_;
    Services& services_;
    PluginAboutText about_;
    std::vector<OpenObject> open_;
};

}  // namespace

void ParsePluginObject(Forms& forms, Services& services, const std::string& keywordLine,
                       PluginLineCursor& lines) {
    ObjectReader(forms, services).read(keywordLine, lines);
}

void ReadPluginLines(Forms& forms, Services& services, const std::vector<std::string>& lines) {
    PluginLineCursor cursor(lines);
    while (const std::string* line = cursor.next()) {
        if (ClassifyPluginLine(TrimBlanks(*line)) == PluginLine::Keyword) {
            ParsePluginObject(forms, services, *line, cursor);
        }
    }
}

}  // namespace fd

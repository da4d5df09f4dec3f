/*
 * Builds the whole dialog in its constructor: a prompt above an entry line above the buttons,
 * which end it through QDialog's accept() and reject(). The typed text stays in the field, reached
 * through field().
 */
#include "gui/TextEntryDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "gui/OneLineField.h"
#include "gui/QtText.h"

namespace fd::gui {

namespace {

// Room for a password or a host name and port as typed.
constexpr int kFieldCharacters = 32;

}  // namespace

// CustomizeWindowHint switches off the default window decorations, so only the title and the close
// button named here are requested.
TextEntryDialog::TextEntryDialog(const TextRequest& request, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      field_(new OneLineField(this)) {
    setObjectName(QStringLiteral("TextEntry"));
    setWindowTitle(QStringLiteral("Fragdeck"));
    auto* prompt = new QLabel(toQt(request.prompt), this);
    prompt->setObjectName(QStringLiteral("prompt"));
    // By default QLabel guesses the format, and a prompt that looks like markup would be rendered
    // as such.
    prompt->setTextFormat(Qt::PlainText);
    prompt->setWordWrap(true);
    prompt->setBuddy(field_);
    field_->setObjectName(QStringLiteral("text"));
    field_->setEchoMode(request.masked ? QLineEdit::Password : QLineEdit::Normal);
    // An average character of 8 pixels gives a minimum width of 256.
    field_->setMinimumWidth(field_->fontMetrics().averageCharWidth() * kFieldCharacters);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(field_);
    layout->addWidget(buttons);
    // The dialog is held at the size its layout asks for and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    field_->setFocus();
}

}  // namespace fd::gui

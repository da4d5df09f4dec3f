#pragma once

#include <QDialog>

#include "launch/LaunchPreview.h"

class QPlainTextEdit;

namespace fd::gui {

// Show command line...: what Run would give the game now, read only, with a button that
// copies the command line; or the message with which the launch would stop.
class CommandLineWindow : public QDialog {
  public:
    CommandLineWindow(const LaunchPreview& preview, QWidget* parent);

  private:
    QPlainTextEdit* addText(const QString& caption, const std::string& text, const char* name,
                            int lines);
};

}  // namespace fd::gui

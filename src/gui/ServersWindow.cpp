/*
 * Builds the window's widgets in the constructor and connects their signals to the model and to
 * the drawing methods. A handler hands the player's action to servers_, calls armTimer() where the
 * model may now want waking at another time, and then redraws, either at once or through the
 * update timer. Signals also come when the window sets its own widgets from the model; showing_
 * marks those, and the handlers they reach pass them by. The build methods fill in the widget
 * pointers that the rest of the class uses, so they run before connectList() and before anything
 * is drawn.
 */
#include "gui/ServersWindow.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSocketNotifier>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "gui/ColumnFit.h"
#include "gui/QtText.h"
#include "gui/ServerDetailsModels.h"
#include "gui/ServerTableModel.h"
#include "gui/WindowSize.h"
#include "serverswindow/ServerColumns.h"

namespace fd::gui {

namespace {

// Replies that arrive within this tenth of a second share one redraw.
constexpr int kUpdateMilliseconds = 100;
constexpr int kLeastNameCharacters = 16;
constexpr int kLeastPlayerNameCharacters = 12;

// The usual width of a column: enough for what it usually holds, in average characters.
int FirstWidth(ServerColumn column) {
    switch (column) {
        case ServerColumn::Lock:
            return 3;
        case ServerColumn::Name:
            return 30;
        case ServerColumn::Address:
            return 20;
        case ServerColumn::Game:
            return 9;
        case ServerColumn::Modification:
            return 12;
        case ServerColumn::Map:
            return 22;
        case ServerColumn::Players:
            return 9;
        case ServerColumn::Ping:
            return 6;
        case ServerColumn::State:
            return 16;
    }
    // A column without a case above gets ten characters.
    return 10;
}

// Every heading whole at the least; the name, which takes what the others leave, has room for
// a usual name as well.
std::vector<ColumnRoom> ServerColumnRooms(QTableView& list) {
    const int character = list.fontMetrics().averageCharWidth();
    std::vector<ColumnRoom> rooms;
    for (int i = 0; i < kServerColumns; ++i) {
        const auto column = static_cast<ServerColumn>(i);
        ColumnRoom room;
        room.least = HeadingWidth(list, i, SortColumnOf(column).has_value());
        // At 7 pixels a character the name gets at least 16 * 7 = 112, or its heading's width if
        // that is greater.
        if (column == ServerColumn::Name) {
            room.least = std::max(room.least, kLeastNameCharacters * character);
        }
        // The usual width is never below the least one. At 7 pixels a character the name's is 30 *
        // 7 + 8 = 218, unless its heading needs more.
        room.usual = std::max(room.least, FirstWidth(column) * character + 8);
        rooms.push_back(room);
    }
    return rooms;
}

// The players' columns keep the list's usual width, but none is narrower than its heading and
// the player's name has room for a usual one.
std::vector<ColumnRoom> PlayerColumnRooms(QTableView& list) {
    const int character = list.fontMetrics().averageCharWidth();
    const int usual = list.horizontalHeader()->defaultSectionSize();
    std::vector<ColumnRoom> rooms;
    for (int i = 0; i < PlayersModel::Columns; ++i) {
        ColumnRoom room;
        room.least = HeadingWidth(list, i, false);
        if (i == PlayersModel::Name) {
            room.least = std::max(room.least, kLeastPlayerNameCharacters * character);
        }
        // With a default section of 100 pixels and characters of 7, the name's least is 12 * 7 =
        // 84 and its usual width 100; a heading of 120 would raise both to 120.
        room.usual = std::max(room.least, usual);
        rooms.push_back(room);
    }
    return rooms;
}

// What the window's three tables have in common: read-only, whole rows, one selected at a time.
// The caller sets the model, and the two detail tables turn selection off afterwards. The name
// becomes the object name and is read as Latin-1.
QTableView* NewTable(QWidget* parent, const char* name) {
    auto* table = new QTableView(parent);
    table->setObjectName(QLatin1String(name));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    // Rows of one height are laid out without measuring each: ten thousand stay quick.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The height follows the font, with six pixels to spare. pageRows() divides by this same size
    // to find how many rows make a page.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

QPushButton* NewButton(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

}  // namespace

// The window has no Qt parent, so it is a top-level window of its own and its creator has to see
// to its deletion. The three table models are its children and are deleted with it. servers is
// kept by reference and has to outlive the window.
ServersWindow::ServersWindow(ServersWindowModel& servers, MainForm& main)
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      servers_(servers),
      rows_(new ServerTableModel(servers, this)),
      players_(new PlayersModel(this)),
      rules_(new RulesModel(this)) {
    setObjectName(QStringLiteral("Servers"));
    setWindowTitle(QStringLiteral("Servers"));
    auto* splitter = new QSplitter(Qt::Vertical, this);
    table_ = NewTable(splitter, "servers");
    splitter->addWidget(table_);
    splitter->addWidget(buildDetails());
    // Height gained by enlarging the window goes three parts to the list and one to the details.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    // Neither pane can be dragged down to nothing.
    splitter->setChildrenCollapsible(false);
    auto* right = new QVBoxLayout;
    right->addWidget(buildFilters());
    right->addWidget(splitter, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(buildSources());
    top->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(buildCommands());
    // Comes after the build calls, since it needs table_ and its handlers draw on widgets those
    // calls create.
    connectList();

    // One shot at a time: wake() lets the model work and then armTimer() asks it for the next
    // moment, so the timer falls silent when the model names none.
    wakeTimer_.setSingleShot(true);
    connect(&wakeTimer_, &QTimer::timeout, this, &ServersWindow::wake);
    // updateSoon() starts this timer only when it is idle, so a steady stream of replies cannot
    // keep putting the redraw off.
    updateTimer_.setSingleShot(true);
    updateTimer_.setInterval(kUpdateMilliseconds);
    connect(&updateTimer_, &QTimer::timeout, this, &ServersWindow::updateNow);
    // The main form is given callbacks that are not tied to this window's life. The pointer turns
    // null when the window is destroyed, and a callback run after that does nothing.
    QPointer<ServersWindow> alive(this);
    main.onChange([alive](Property property) {
        // Of the main form's property changes only Enabled matters here; showState() then asks the
        // model again whether the selected server can be joined.
        if (alive && property == Property::Enabled) {
            alive->showState();
        }
    });
    for (const char* game : {"M_Quake", "M_Quake2"}) {
        main.control(game).onClick([alive] {
            if (alive) {
                // This only starts the timer, so the model is asked for its changes after the
                // click has been dealt with, not in the middle of it.
                alive->updateSoon();
            }
        });
    }
    ResizeWithinScreen(*this, QSize(980, 620));
}

ServersWindow::~ServersWindow() = default;

QWidget* ServersWindow::buildSources() {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(QStringLiteral("S&ources:"), box);
    sources_ = new QListWidget(box);
    sources_->setObjectName(QStringLiteral("sources"));
    caption->setBuddy(sources_);
    int widest = 0;
    // The rows are added in the numeric order of SourceItem, so a row number and a source turn
    // into each other by a cast. The handlers below and openOver() rely on that; sorting the list
    // or putting another row in between would break it.
    for (int i = 0; i < kSourceItems; ++i) {
        const QString text = QString::fromLatin1(SourceCaption(static_cast<SourceItem>(i)));
        sources_->addItem(text);
        widest = std::max(widest, sources_->fontMetrics().horizontalAdvance(text));
    }
    // Six average characters go on top of the widest caption: 90 pixels of text at 7 a character
    // make the list 132 wide.
    sources_->setFixedWidth(widest + 6 * sources_->fontMetrics().averageCharWidth());
    sources_->setContextMenuPolicy(Qt::CustomContextMenu);
    masters_ = new QLabel(box);
    masters_->setObjectName(QStringLiteral("masters"));
    // A line that looks like markup is shown as it is written.
    masters_->setTextFormat(Qt::PlainText);
    masters_->setWordWrap(true);
    masters_->setFixedWidth(sources_->width());
    masters_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    layout->addWidget(caption);
    layout->addWidget(sources_, 1);
    layout->addWidget(masters_, 1);
    connect(sources_, &QListWidget::currentRowChanged, this, [this](int row) {
        // openOver() sets the current row from the model with showing_ raised, and that must not
        // come back as a choice by the player. A row of -1 means that no source is current.
        if (!showing_ && row >= 0) {
            servers_.showSource(static_cast<SourceItem>(row));
            // Another source may share no rows with the last one, so the table is reset instead of
            // being changed row by row.
            showRows(true);
            showDetails();
            showState();
            followList();
        }
    });
    connect(sources_, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A click below the last source finds no item and gives row -1, for which there is no
        // menu.
        const int row = sources_->indexAt(at).row();
        if (row < 0) {
            return;
        }
        QMenu menu(this);
        menu.addAction(QStringLiteral("&Refresh %1").arg(sources_->item(row)->text()), this,
                       [this, row] {
                           servers_.refreshSource(static_cast<SourceItem>(row));
                           armTimer();
                           updateNow();
                       });
        // exec() returns only when the menu has closed, so the menu can live on the stack.
        menu.exec(sources_->viewport()->mapToGlobal(at));
    });
    return box;
}

QWidget* ServersWindow::buildFilters() {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* find = new QLabel(QStringLiteral("&Find:"), box);
    text_ = new QLineEdit(box);
    text_->setObjectName(QStringLiteral("filter"));
    text_->setPlaceholderText(QStringLiteral("Name, map, modification or player"));
    text_->setClearButtonEnabled(true);
    // Lets eventFilter() see the box's key presses before the box does.
    text_->installEventFilter(this);
    find->setBuddy(text_);
    const auto check = [box](const QString& caption, const char* name) {
        auto* check = new QCheckBox(caption, box);
        check->setObjectName(QLatin1String(name));
        return check;
    };
    hideEmpty_ = check(QStringLiteral("Hide &empty"), "hideEmpty");
    hideFull_ = check(QStringLiteral("Hide f&ull"), "hideFull");
    thisGameOnly_ = check(QStringLiteral("&This game only"), "thisGameOnly");
    mapInstalled_ = check(QStringLiteral("&Map installed here"), "mapInstalled");
    auto* ping = new QLabel(QStringLiteral("&Ping at most:"), box);
    pingAtMost_ = new QSpinBox(box);
    pingAtMost_->setObjectName(QStringLiteral("pingAtMost"));
    pingAtMost_->setRange(0, kMostPingLimit);
    pingAtMost_->setSingleStep(25);
    // A spin box shows this text only at its minimum, so the range has to start at 0. Stepping up
    // from there gives "any", "25 ms", "50 ms".
    pingAtMost_->setSpecialValueText(QStringLiteral("any"));
    pingAtMost_->setSuffix(QStringLiteral(" ms"));
    ping->setBuddy(pingAtMost_);
    auto* first = new QHBoxLayout;
    first->addWidget(find);
    first->addWidget(text_, 1);
    first->addWidget(ping);
    first->addWidget(pingAtMost_);
    auto* second = new QHBoxLayout;
    for (QCheckBox* part : {hideEmpty_, hideFull_, thisGameOnly_, mapInstalled_}) {
        second->addWidget(part);
    }
    second->addStretch();
    layout->addLayout(first);
    layout->addLayout(second);
    // The text, the boxes and the ping limit all lead to filtersEdited(), which reads every filter
    // afresh, so the values their signals carry are not used.
    connect(text_, &QLineEdit::textChanged, this, &ServersWindow::filtersEdited);
    for (QCheckBox* box : {hideEmpty_, hideFull_, thisGameOnly_, mapInstalled_}) {
        connect(box, &QCheckBox::toggled, this, &ServersWindow::filtersEdited);
    }
    connect(pingAtMost_, &QSpinBox::valueChanged, this, &ServersWindow::filtersEdited);
    return box;
}

QWidget* ServersWindow::buildDetails() {
    auto* box = new QWidget(this);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    QTableView* players = NewTable(box, "players");
    players->setModel(players_);
    // These rows are only for reading, so the single selection set by NewTable() is turned off.
    players->setSelectionMode(QAbstractItemView::NoSelection);
    new FittedColumns(*players, PlayerColumnRooms(*players), PlayersModel::Name);
    QTableView* rules = NewTable(box, "rules");
    rules->setModel(rules_);
    rules->setSelectionMode(QAbstractItemView::NoSelection);
    // The width can be set only once the model has given the table its columns. The last column
    // stretches over what is left.
    rules->setColumnWidth(0, rules->fontMetrics().averageCharWidth() * 18);
    layout->addWidget(players, 3);
    layout->addWidget(rules, 2);
    return box;
}

QWidget* ServersWindow::buildCommands() {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    progress_ = new QProgressBar(box);
    progress_->setObjectName(QStringLiteral("progress"));
    // Shows counts in place of a percentage, such as "12 of 40"; showState() sets both numbers.
    progress_->setFormat(QStringLiteral("%v of %m"));
    stop_ = NewButton(QStringLiteral("S&top"), "stop", box);
    QPushButton* refresh = NewButton(QStringLiteral("&Refresh"), "refresh", box);
    refresh->setShortcut(Qt::Key_F5);
    refresh->setToolTip(QStringLiteral("Refreshes the servers shown (F5)"));
    refreshSelected_ = NewButton(QStringLiteral("Refresh ser&ver"), "refreshSelected", box);
    QPushButton* add = NewButton(QStringLiteral("&Add server..."), "addServer", box);
    favourite_ = NewButton(QStringLiteral("Remove from fa&vourites"), "favourite", box);
    // Measured while the button bears the longer of the two captions that showState() switches
    // between, so its neighbours do not shift as the selection changes.
    favourite_->setMinimumWidth(favourite_->sizeHint().width());
    copyAddress_ = NewButton(QStringLiteral("&Copy address"), "copyAddress", box);
    join_ = NewButton(QStringLiteral("&Join"), "join", box);
    // Enter pressed in the filter box goes to the default button, so a server picked with the
    // arrow keys can be joined from there while the button is enabled.
    join_->setDefault(true);
    QPushButton* close = NewButton(QStringLiteral("Close"), "close", box);
    auto* first = new QHBoxLayout;
    for (QPushButton* button : {refresh, refreshSelected_, add, favourite_, copyAddress_}) {
        first->addWidget(button);
    }
    first->addStretch();
    auto* second = new QHBoxLayout;
    second->addWidget(progress_, 1);
    second->addWidget(stop_);
    second->addStretch();
    second->addWidget(join_);
    second->addWidget(close);
    layout->addLayout(first);
    layout->addLayout(second);
    connect(stop_, &QPushButton::clicked, this, [this] {
        servers_.stop();
        updateNow();
    });
    connect(refresh, &QPushButton::clicked, this, [this] {
        // Refreshing may change when the model next wants waking, so the timer is set again. The
        // update is drawn at once, so that the progress bar and the Stop button do not wait for
        // the next reply.
        servers_.refresh();
        armTimer();
        updateNow();
    });
    connect(refreshSelected_, &QPushButton::clicked, this, [this] {
        servers_.refreshSelected();
        armTimer();
        updateNow();
    });
    connect(add, &QPushButton::clicked, this, [this] {
        servers_.addServer();
        armTimer();
        updateNow();
    });
    connect(favourite_, &QPushButton::clicked, this, [this] {
        // Asked again at the click, so the action follows the model's present state and not the
        // caption last drawn.
        if (servers_.selectedIsFavourite()) {
            servers_.removeSelectedFromFavourites();
        } else {
            servers_.addSelectedToFavourites();
        }
        armTimer();
        updateNow();
    });
    connect(copyAddress_, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(toQt(servers_.selectedAddress())); });
    connect(join_, &QPushButton::clicked, this, [this] {
        servers_.join();
        showState();
    });
    // reject() ends in done(), which closes the model and stops the timers and notifiers. Escape
    // and the title bar's close button take the same way.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    return box;
}

void ServersWindow::connectList() {
    // Setting the model gives the table its headings and a new selection model. The column widths
    // and the connection to selectionModel() below therefore have to come after it.
    table_->setModel(rows_);
    QHeaderView* header = table_->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    new FittedColumns(*table_, ServerColumnRooms(*table_), static_cast<int>(ServerColumn::Name));
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
        if (const std::optional<SortColumn> column =
                SortColumnOf(static_cast<ServerColumn>(section))) {
            servers_.sortBy(*column);
        }
        // Runs for a column without a sort as well: the header has already moved its arrow to the
        // clicked heading, and showRows() puts it back to the model's order.
        showRows();
    });
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Rows moved or selected by showRows() and showSelection() come through here too,
                // and the model must not be told to select them. Clearing the selection gives an
                // invalid index, which has no server to look up.
                if (showing_ || !current.isValid()) {
                    return;
                }
                servers_.select(rows_->serverAt(current.row()));
                armTimer();
                showDetails();
                showState();
                followList();
            });
    connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) {
            // join() takes no server, so the one clicked is first made the model's selected one.
            servers_.select(rows_->serverAt(index.row()));
            servers_.join();
            showState();
        }
    });
    // Delete works only while the table itself has the focus; in the filter box it goes on
    // deleting text.
    auto* remove =
        new QShortcut(QKeySequence::Delete, table_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, [this] {
        servers_.removeSelectedFromFavourites();
        updateNow();
    });
}

}  // namespace fd::gui

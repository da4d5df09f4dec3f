/*
 * Feeds two read-only tables, one of players and one of rules, from the data handed to show. Both
 * models keep their own copy and reset the view only when the new data differs, so repeated data
 * does not cost the view its selection. Players are kept as they came and turned into text when
 * the view asks, while rules are turned into text once, in show.
 */
#include "gui/ServerDetailsModels.h"

#include "gui/QtText.h"
#include "gui/ServerIcons.h"
#include "servers/QuakeText.h"

namespace fd::gui {

// A bot is shown as one whatever its numbers are. A ping of zero or more wins over the time, and
// when both are negative the text is empty.
QString PingOrTimeText(const ServerPlayer& player) {
    if (player.bot) {
        return QStringLiteral("bot");
    }
    if (player.ping >= 0) {
        return QStringLiteral("%1 ms").arg(player.ping);
    }
    if (player.seconds < 0) {
        return {};
    }
    // 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds, shown as 1:02:05. 125 seconds
    // give 2:05, as minutes are padded only behind hours.
    const int hours = player.seconds / 3600;
    const int minutes = player.seconds / 60 % 60;
    const QString seconds = QStringLiteral("%1").arg(player.seconds % 60, 2, 10, QLatin1Char('0'));
    if (hours > 0) {
        return QStringLiteral("%1:%2:%3")
            .arg(hours)
            .arg(minutes, 2, 10, QLatin1Char('0'))
            .arg(seconds);
    }
    return QStringLiteral("%1:%2").arg(minutes).arg(seconds);
}

void PlayersModel::show(const std::vector<ServerPlayer>& players) {
    if (players == players_) {
        return;
    }
    // The rows may change only between these two calls, which make the view drop the indexes it
    // holds into the old ones.
    beginResetModel();
    players_ = players;
    endResetModel();
}

int PlayersModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and the cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(players_.size());
}

int PlayersModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Columns;
}

QVariant PlayersModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const ServerPlayer& player = players_[static_cast<size_t>(index.row())];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
            case Name:
                return toQt(QuakeTextToUtf8(player.name));
            case Frags:
                // A number rather than a text, so anything that sorts by it puts 9 before 10.
                return player.frags;
            case PingOrTime:
                return PingOrTimeText(player);
            default:
                return {};
        }
    }
    // The colours column has no display text, so its swatches stand alone in the cell.
    if (role == Qt::DecorationRole && index.column() == Colours) {
        return ColourSwatches(player.colours);
    }
    return {};
}

QVariant PlayersModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    switch (section) {
        case Name:
            return QStringLiteral("Player");
        case Frags:
            return QStringLiteral("Frags");
        case PingOrTime:
            return QStringLiteral("Ping or time");
        case Colours:
            return QStringLiteral("Colours");
        default:
            return {};
    }
}

void RulesModel::show(const KeyValues& rules) {
    std::vector<std::pair<QString, QString>> shown;
    for (const KeyValues::Pair& rule : rules) {
        shown.emplace_back(toQt(QuakeTextToUtf8(rule.key)), toQt(QuakeTextToUtf8(rule.value)));
    }
    // rules_ holds converted texts, so the new rules have to be converted before they can be
    // compared.
    if (shown == rules_) {
        return;
    }
    beginResetModel();
    rules_ = std::move(shown);
    endResetModel();
}

int RulesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rules_.size());
}

int RulesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant RulesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole) {
        return {};
    }
    const auto& rule = rules_[static_cast<size_t>(index.row())];
    return index.column() == 0 ? rule.first : rule.second;
}

QVariant RulesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    return section == 0 ? QStringLiteral("Rule") : QStringLiteral("Value");
}

}  // namespace fd::gui

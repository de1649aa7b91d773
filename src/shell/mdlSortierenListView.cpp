#include "shell/mdlSortierenListView.h"

#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/valuetext.h"

#include <QCollator>
#include <QLocale>
#include <vector>

namespace mdlSortierenListView {

namespace {

// The sort key of one cell. Numbers (and dates) compare by value; a text that cannot be read so goes
// before them when it sorts before "0" as text (empty text, signs) and after them otherwise
// (letters), as the list view's text order would place it among number keys.
struct Schluessel {
    int gruppe = 0;  // 0 text before the values, 1 value, 2 text after the values
    double wert = 0;
    QString text;
};

QCollator& textVergleich() {
    static QCollator c = [] {
        QCollator col{QLocale(QLocale::German, QLocale::Germany)};
        col.setCaseSensitivity(Qt::CaseInsensitive);
        col.setNumericMode(false);
        return col;
    }();
    return c;
}

QString zelle(const plat::ListView& lvw, int item, int column) {
    return column == 0 ? lvw.itemText(item) : lvw.subItem(item, column);
}

std::optional<double> alsWert(const QString& text, int sortType) {
    if (sortType == 1) return plat::parseGermanNumber(text);
    if (sortType == 2) {
        if (const auto d = plat::parseDate(text)) return static_cast<double>(QDate(1899, 12, 30).daysTo(*d));
        if (const auto dt = plat::parseDateTime(text)) {
            const double tag = static_cast<double>(QDate(1899, 12, 30).daysTo(dt->date()));
            return tag + dt->time().msecsSinceStartOfDay() / 86400000.0;
        }
    }
    return std::nullopt;
}

}  // namespace

void SortiereListView(int column, plat::ListView& lvw, int sortType) {
    const int n = lvw.itemCount();
    std::vector<Schluessel> keys(static_cast<size_t>(n) + 1);
    try {
        for (int i = 1; i <= n; ++i) {
            Schluessel& k = keys[static_cast<size_t>(i)];
            k.text = zelle(lvw, i, column);
            const auto wert = (sortType == 1 || sortType == 2) ? alsWert(k.text, sortType) : std::nullopt;
            if (wert) {
                k.gruppe = 1;
                k.wert = *wert;
            } else if (sortType == 0) {
                k.gruppe = 0;
            } else {
                k.gruppe = textVergleich().compare(k.text, QStringLiteral("0")) < 0 ? 0 : 2;
            }
        }
    } catch (const std::exception& e) {
        // A column the items do not have: nothing is sorted and the order stays.
        plat::MsgBox(QStringLiteral("Runtime error: \r\n") + QString::fromUtf8(e.what()), plat::mb::Critical);
        return;
    }

    // The direction flips at every call on the same list, whichever column is clicked.
    lvw.SortKey = column;
    lvw.Sorted = true;
    lvw.SortOrder = lvw.SortOrder == 0 ? 1 : 0;
    const bool absteigend = lvw.SortOrder == 1;

    auto kleiner = [&](int a, int b) {
        const Schluessel& x = keys[static_cast<size_t>(a)];
        const Schluessel& y = keys[static_cast<size_t>(b)];
        if (x.gruppe != y.gruppe) return x.gruppe < y.gruppe;
        if (x.gruppe == 1) return x.wert < y.wert;
        return textVergleich().compare(x.text, y.text) < 0;
    };
    lvw.freezeDrawing(true);
    lvw.sortItemsBy([&](int a, int b) { return absteigend ? kleiner(b, a) : kleiner(a, b); });
    lvw.freezeDrawing(false);
}

}  // namespace mdlSortierenListView

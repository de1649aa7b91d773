// The column sort of the list views.
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "shell/mdlSortierenListView.h"

#include <gtest/gtest.h>
#include <QStringList>

namespace {

// A list with an ID column (item text) and one sub-item column; the ID tells the rows apart.
struct Liste {
    plat::ListView lvw;
    explicit Liste(const QStringList& werte) {
        lvw.addColumnHeader(QStringLiteral("ID"));
        lvw.addColumnHeader(QStringLiteral("Wert"));
        for (int i = 0; i < werte.size(); ++i) {
            const int idx = lvw.addItem(QStringLiteral("A%1").arg(i), QString::number(i));
            lvw.setSubItem(idx, 1, werte.at(i));
        }
    }
    QStringList spalte() const {
        QStringList s;
        for (int i = 1; i <= lvw.itemCount(); ++i) s << lvw.subItem(i, 1);
        return s;
    }
};

}  // namespace

TEST(SortiereListView, NumbersDatesAndTextsInBothDirections) {
    struct Fall {
        const char* name;
        int typ;
        QStringList werte;
        QStringList aufsteigend;
    };
    const Fall faelle[] = {
        {"numbers", 1, {"10", "9", "100"}, {"9", "10", "100"}},
        {"numbers with decimal comma", 1, {"12,5", "2", "12,25"}, {"2", "12,25", "12,5"}},
        {"numbers among texts", 1, {"abc", "12", "", "3", "1a"}, {"", "3", "12", "1a", "abc"}},
        {"times stay text", 1, {"10:15", "08:30", "09:00"}, {"08:30", "09:00", "10:15"}},
        {"dates", 2, {"01.02.2010", "15.01.2011", "31.12.2009"}, {"31.12.2009", "01.02.2010", "15.01.2011"}},
        {"dates among texts", 2, {"x", "01.01.2000", ""}, {"", "01.01.2000", "x"}},
        {"texts case-blind in German order", 0, {"Zoe", "ärger", "Anna", "berta"}, {"Anna", "ärger", "berta", "Zoe"}},
        {"numbers as text", 0, {"10", "9", "100"}, {"10", "100", "9"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Liste l(f.werte);
        // Ascending before the first click: the first click sorts descending.
        SortiereListView(1, l.lvw, f.typ);
        QStringList absteigend = f.aufsteigend;
        std::reverse(absteigend.begin(), absteigend.end());
        EXPECT_EQ(l.spalte(), absteigend);
        EXPECT_EQ(l.lvw.SortOrder, 1);
        EXPECT_EQ(l.lvw.SortKey, 1);
        EXPECT_TRUE(l.lvw.Sorted);
        SortiereListView(1, l.lvw, f.typ);
        EXPECT_EQ(l.spalte(), f.aufsteigend);
        // Every row keeps its cells: the ID still belongs to its value.
        for (int i = 1; i <= l.lvw.itemCount(); ++i) {
            const int id = l.lvw.itemText(i).toInt();
            EXPECT_EQ(l.lvw.subItem(i, 1), f.werte.at(id));
            EXPECT_EQ(l.lvw.itemKey(i), QStringLiteral("A%1").arg(id));
        }
    }
}

TEST(SortiereListView, DirectionFlipsAcrossColumnsAndAThirdClickRestores) {
    Liste l({"b", "a", "c"});
    SortiereListView(0, l.lvw, 1);  // ID column, numbers: descending 2, 1, 0
    EXPECT_EQ(l.lvw.itemText(1), QStringLiteral("2"));
    SortiereListView(1, l.lvw, 0);  // another column: ascending now
    EXPECT_EQ(l.spalte(), QStringList({"a", "b", "c"}));
    SortiereListView(1, l.lvw, 0);
    SortiereListView(1, l.lvw, 0);
    EXPECT_EQ(l.spalte(), QStringList({"a", "b", "c"}));

    // A column beyond the sub-items: a stop message, no sort, the direction stays.
    {
        plat::ScriptedMsgBox box;
        const int richtung = l.lvw.SortOrder;
        SortiereListView(7, l.lvw, 2);
        ASSERT_EQ(box.shown().size(), 1u);
        EXPECT_EQ(box.shown()[0].style, plat::mb::Critical);
        EXPECT_TRUE(box.shown()[0].text.startsWith(QStringLiteral("Runtime error")));
        EXPECT_EQ(l.lvw.SortOrder, richtung);
        EXPECT_EQ(l.spalte(), QStringList({"a", "b", "c"}));
    }

    plat::ListView leer;
    EXPECT_NO_THROW(SortiereListView(0, leer, 1));
}

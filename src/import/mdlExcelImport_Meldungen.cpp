// The import's messages as the office reads them: a cell as they quote it, the enumerations of rows, cells and lists
// they name, and their fitting to the screen.
#include "import/mdlExcelImport.h"

#include "platform/msgbox.h"
#include "platform/valuetext.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <memory>
#include <vector>

namespace mdlExcelImport {

namespace {

// The name Zelle_Zeigen gives a character one cannot see, or that looks like a blank and is none; empty for every
// other character, the blank among them.
QString unsichtbaresZeichen(char32_t z) {
    switch (z) {
    case U' ': return QString();
    case U'\t': return QStringLiteral("Tabulator");
    case U'\n':
    case U'\r': return QStringLiteral("Zeilenumbruch");
    case 0x00A0: return QStringLiteral("geschütztes Leerzeichen");
    case 0x00AD: return QStringLiteral("bedingter Trennstrich");
    case 0x200B: return QStringLiteral("breitenloses Leerzeichen");
    default: break;
    }
    if (!plat::showsNothing(z)) return QString();
    return QStringLiteral("U+%1").arg(static_cast<uint>(z), 4, 16, QLatin1Char('0')).toUpper();
}

// What the screen keeps beside a box: its frame, and a little room on either side.
constexpr int kRandBreite = 40;

// Whether the box plat::MsgBox shows for text with stil and titel shows every line whole: no word that cannot be
// broken (a long file name) is wider than the box, and the box with its frame is no wider than the primary screen's
// free width. Measures the box as it shows, only to itself.
bool ganzZuSehen(const QString& text, int stil, const QString& titel) {
    const std::unique_ptr<QMessageBox> box = plat::msgBoxFor(text, stil, titel);
    box->setAttribute(Qt::WA_DontShowOnScreen);
    box->show();
    const int breite = box->width();
    // The width its text and buttons need; a message box is never wider than a share of the screen, and cuts off
    // what is wider.
    const int noetig = box->layout() ? box->layout()->minimumSize().width() : breite;
    box->hide();
    const QScreen* schirm = QGuiApplication::primaryScreen();
    const int platz = schirm ? schirm->availableGeometry().width() - kRandBreite : breite;
    return noetig <= std::min(breite, platz);
}

}  // namespace

QString Dateiname_Zeigen(const QString& datei, const std::function<QString(const QString&)>& text, int stil,
                         const QString& titel) {
    if (ganzZuSehen(text(datei), stil, titel)) return datei;
    // n units of the name kept, its start and its end about half each.
    const auto gekuerzt = [&datei](qsizetype n) {
        return plat::leftWhole(datei, n - n / 2) + QStringLiteral("…") + plat::rightWhole(datei, n / 2);
    };
    qsizetype von = 0, bis = datei.size() - 1;  // the most units that fit lie in [von, bis]
    while (von < bis) {
        const qsizetype mitte = (von + bis + 1) / 2;
        if (ganzZuSehen(text(gekuerzt(mitte)), stil, titel))
            von = mitte;
        else
            bis = mitte - 1;
    }
    return gekuerzt(von);
}

QString Mit_Dateiname(const QString& text, const QString& datei, int stil, const QString& titel) {
    const QString zitat = QLatin1Char('\'') + datei + QLatin1Char('\'');
    if (datei.isEmpty() || !text.contains(zitat)) return text;
    const auto mit = [&](const QString& name) {
        return QString(text).replace(zitat, QLatin1Char('\'') + name + QLatin1Char('\''));
    };
    return mit(Dateiname_Zeigen(datei, mit, stil, titel));
}

QString Gekuerzt(const QString& text) {
    return text.size() <= kZitatLaenge ? text : plat::leftWhole(text, kZitatLaenge - 1) + QStringLiteral("…");
}

QString Zelle_Zeigen(const QString& text, qsizetype hoechstens) {
    // One entry per character as the reader sees it (a letter with its marks, an emoji), each of the shown forms of
    // its code points: a character one cannot see by its name, any other as it is.
    std::vector<QStringList> zeichen;
    qsizetype laenge = 0;
    QTextBoundaryFinder grenzen(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype von = 0; von < text.size();) {
        qsizetype bis = grenzen.toNextBoundary();
        if (bis <= von) bis = text.size();
        QStringList teile;
        for (qsizetype i = von; i < bis;) {
            const char32_t z = text.at(i).isHighSurrogate() && i + 1 < bis && text.at(i + 1).isLowSurrogate()
                                   ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                                   : text.at(i).unicode();
            const qsizetype einheiten = z > 0xFFFF ? 2 : 1;
            // CR LF is one line break.
            const bool crlf = z == U'\r' && i + 1 < bis && text.at(i + 1) == QLatin1Char('\n');
            if (const QString name = unsichtbaresZeichen(z); !name.isEmpty())
                teile << QStringLiteral("‹") + name + QStringLiteral("›");
            else
                teile << text.mid(i, einheiten);
            laenge += teile.back().size();
            i += einheiten + (crlf ? 1 : 0);
        }
        zeichen.push_back(teile);
        von = bis;
    }
    QString ganz;
    for (const QStringList& teile : zeichen) ganz += teile.join(QString());
    if (hoechstens < 0 || laenge <= hoechstens) return ganz;
    // Whole characters up to the cut, then "…"; a first character longer than that by its whole code points and marks.
    QString gezeigt;
    for (const QStringList& teile : zeichen) {
        const QString z = teile.join(QString());
        if (gezeigt.size() + z.size() > hoechstens - 1) {
            if (gezeigt.isEmpty())
                for (const QString& t : teile) {
                    if (gezeigt.size() + t.size() > hoechstens - 1) break;
                    gezeigt += t;
                }
            break;
        }
        gezeigt += z;
    }
    return gezeigt + QStringLiteral("…");
}

QString Aufzaehlung(size_t anzahl, size_t genannt, const std::function<QString(size_t)>& zeile, const QString& vor) {
    QString text;
    for (size_t i = 0; i < anzahl && i < genannt; ++i) text += QStringLiteral("\r\n") + vor + zeile(i);
    if (anzahl > genannt)
        text += QStringLiteral("\r\n") + vor + QStringLiteral("… und %1 weitere").arg(anzahl - genannt);
    return text;
}

QString Meldung_Einpassen(const std::function<QString(size_t)>& text, size_t hoechstens, int stil,
                          const QString& titel) {
    hoechstens = std::max<size_t>(hoechstens, 1);
    const int platz = plat::msgBoxRoom();
    const auto passt = [&](const QString& t) { return plat::msgBoxSize(t, stil, titel).height() <= platz; };
    QString ganz = text(hoechstens);
    if (hoechstens == 1 || passt(ganz)) return ganz;
    size_t von = 1, bis = hoechstens - 1;  // the most that fit lie in [von, bis]
    while (von < bis) {
        const size_t mitte = (von + bis + 1) / 2;
        if (passt(text(mitte)))
            von = mitte;
        else
            bis = mitte - 1;
    }
    return text(von);
}

}  // namespace mdlExcelImport

// The import's messages as the office reads them: a cell as they quote it, the enumerations of rows, cells and lists
// they name, and their fitting to the screen.
#include "import/mdlExcelImport.h"

#include "platform/msgbox.h"
#include "platform/valuetext.h"

#include <algorithm>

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

}  // namespace

QString Gekuerzt(const QString& text) {
    return text.size() <= kZitatLaenge ? text : text.left(kZitatLaenge - 1) + QStringLiteral("…");
}

QString Zelle_Zeigen(const QString& text, qsizetype hoechstens) {
    QStringList teile;  // one per character as shown
    qsizetype laenge = 0;
    for (qsizetype i = 0; i < text.size();) {
        const char32_t z = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
                               ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                               : text.at(i).unicode();
        const qsizetype zeichen = z > 0xFFFF ? 2 : 1;
        // CR LF is one line break.
        const bool crlf = z == U'\r' && text.mid(i + 1, 1) == QStringLiteral("\n");
        if (const QString name = unsichtbaresZeichen(z); !name.isEmpty())
            teile << QStringLiteral("‹") + name + QStringLiteral("›");
        else
            teile << text.mid(i, zeichen);
        laenge += teile.back().size();
        i += zeichen + (crlf ? 1 : 0);
    }
    if (hoechstens < 0 || laenge <= hoechstens) return teile.join(QString());
    // Whole characters and marks up to the cut, then "…".
    QString gezeigt;
    for (const QString& t : teile) {
        if (gezeigt.size() + t.size() > hoechstens - 1) break;
        gezeigt += t;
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

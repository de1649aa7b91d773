// Shared set-up of the pupil-list tests: the report fixture with the writers of the family registered,
// a pupil helper and readers of the report table by column title.
#pragma once

#include "reports/mdlDatenAnzeigen.h"
#include "reports/schueler/Schuelerlisten.h"
#include "reports/schueler/frmDialog.h"
#include "support/berichtstest.h"

#include <QRegularExpression>
#include <map>

namespace schuelerliste {

using Felder = std::vector<std::pair<QString, plat::Value>>;
inline const QString kAlles = QStringLiteral("Alles auswählen");

class ListenTest : public berichtstest::BerichtTest {
protected:
    void SetUp() override {
        BerichtTest::SetUp();
        Schuelerlisten::Registrieren();
        gDialogZustand.frmDialog.cmbFiltern = {kAlles, kAlles, kAlles};
        gDialogZustand.frmDialog.cmbSortieren = {QStringLiteral("Nachname"), QStringLiteral("Vorname")};
    }
    void TearDown() override {
        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BerichtTest::TearDown();
    }

    // An active pupil of level 1 and above outside NichtOG unless the extra fields say otherwise.
    int schueler(const QString& name, const QString& vorname, const QString& klasse, const Felder& mehr = {}) {
        std::map<QString, plat::Value> f = {{"SCH_Name", name},
                                            {"SCH_Vorname", vorname},
                                            {"Klasse", klasse},
                                            {"Schulstufe", klasse.left(klasse.size() - 1).toInt()},
                                            {"Kl_Nr", klasse.right(1)},
                                            {"aktiv", true},
                                            {"Neu", false},
                                            {"NichtOG", false}};
        for (const auto& [k, v] : mehr) f[k] = v;
        return static_cast<int>(db.insert("Stammdaten", Felder(f.begin(), f.end())));
    }

    // Builds a list as its opener does: code, column set-up, builder.
    static void bauen(int code) {
        gListenNr = code;
        mdlDatenAnzeigen::Spaltenkopf_Festlegen();
        switch (code) {
        case 101: Schuelerlisten::Liste_Schulanfaenger_Daten(); break;
        case 113: Schuelerlisten::Liste_NeueSchueler_Daten(); break;
        case 114: Schuelerlisten::Liste_NichtOG_Schueler_Daten(); break;
        case 3: Schuelerlisten::Liste_Unterrichtszeiten_Daten(); break;
        default: Schuelerlisten::Liste_Stammdaten_Daten(); break;
        }
    }

    // Column of the given second title; 0 when there is none.
    static int spalte(const QString& name) {
        for (int c = 1; c <= gBericht.ListeSpalten; ++c)
            if (gBericht.SpalteLesen(c).Name == name) return c;
        return 0;
    }
    // The cells of column c of every pupil's first row.
    static QStringList spalteWerte(int c) {
        QStringList w;
        for (int r = 1; r <= gBericht.ListeZeile; ++r)
            if (gBericht.TypLesen(r) == QLatin1String("1") || gBericht.TypLesen(r) == QLatin1String("111"))
                w << gBericht.ZelleLesen(r, c);
        return w;
    }
    static QStringList zeile(int r) {
        QStringList w;
        for (int c = 1; c <= gBericht.ListeSpalten; ++c) w << gBericht.ZelleLesen(r, c);
        return w;
    }
    static QStringList typen() {
        QStringList w;
        for (int r = 1; r <= gBericht.ListeZeile; ++r) w << gBericht.TypLesen(r);
        return w;
    }
    // The texts of the cell lines that follow line i (n cells).
    static QStringList zellTexte(const QStringList& zeilen, qsizetype i, int n) {
        static const QRegularExpression tag(QStringLiteral("^<TD[^>]*>|</TD>$"));
        QStringList w;
        for (int k = 1; k <= n && i + k < zeilen.size(); ++k) w << QString(zeilen[i + k]).remove(tag);
        return w;
    }
};

}  // namespace schuelerliste

// The pupil window's fees: which fee boxes the settings switch on, their labels, the sum, and the
// check of what was typed.
#include "pupils/frmSchuelerIn.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "pupils/frmSchuelerIn_intern.h"
#include "shell/globals.h"

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>

#include <cstdint>
#include <vector>

using namespace schuelerfenster;

void frmSchuelerIn::aufbauenBeitraege(QWidget* tab2) {
    frmFinanz = rahmen(tab2, QStringLiteral("BEITRÄGE IN EUR"), 60, 60, 5600, 4760);
    for (int i = 0; i < 8; ++i) {
        txtBeitrag[i] = textbox(frmFinanz, 240, i < 7 ? 400 + 500 * i : 4100, 960, 375);
        txtBeitrag[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblBeitrag[i] = label(frmFinanz, i < 7 ? QString() : QStringLiteral("SUMME"), 1320,
                              i < 7 ? 500 + 500 * i : 4200, 4000, 280);
    }
    QFont fett = txtBeitrag[7]->font();
    fett.setBold(true);
    txtBeitrag[7]->setFont(fett);
    Line1 = new QFrame(frmFinanz);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Plain);
    Line1->setGeometry(plat::twips(240), plat::twips(3920), plat::twips(5280 - 240), 1);
}

void frmSchuelerIn::Beitragsfelder_Einrichten() {
    int aktiv[7] = {};
    QString bezeichnung[7];
    for (int i = 0; i < 7; ++i) {
        const plat::Recordset rs =
            gConn.query(QStringLiteral("SELECT BeitragAktiv, BeitragBezeichnung FROM Einstellungen WHERE Feld = ?"),
                        {QStringLiteral("Beitrag_%1").arg(i)});
        if (rs.count() == 0) continue;  // no settings row: the fee is not shown
        aktiv[i] = rs.at(0, 0).isNull() ? 0 : static_cast<int>(rs.at(0, 0).toLong());
        if (!rs.at(0, 1).isNull()) bezeichnung[i] = rs.at(0, 1).toString();
    }
    int t = 400;
    int l = 500;
    for (int i = 0; i < 7; ++i) {
        if (aktiv[i] == 1) {
            oben(txtBeitrag[i], t);
            oben(lblBeitrag[i], l);
            txtBeitrag[i]->show();
            lblBeitrag[i]->show();
            lblBeitrag[i]->setText(bezeichnung[i]);
            t += 500;
            l += 500;
        } else {
            txtBeitrag[i]->hide();
            lblBeitrag[i]->hide();
        }
    }
    oben(Line1, t + 20);
    oben(txtBeitrag[7], l + 100);
    oben(lblBeitrag[7], l + 160);
}

void frmSchuelerIn::beitraegeAnzeigen(const plat::Recordset& rs) {
    std::vector<std::int64_t> werte;
    for (int i = 0; i < beitraege::kAnzahl; ++i) {
        const int c = rs.columnIndex(QStringLiteral("Beitrag_%1").arg(i));
        if (c < 0) continue;
        // The stored amount to the cent, as the pupil lists read it; a text that is no amount is not shown.
        if (const std::optional<std::int64_t> betrag = beitraege::Gespeichert(rs.at(0, c))) {
            txtBeitrag[i]->setText(beitraege::Text(*betrag));
            werte.push_back(*betrag);
        }
    }
    // The sum of what the boxes show, as leaving a fee box makes it, not the stored sum: moving through the
    // boxes changes nothing then.
    txtBeitrag[7]->setText(beitraege::Text(beitraege::Summe(werte)));
}

void frmSchuelerIn::txtBeitrag_LostFocus(int /*index*/) {
    // Leaving a fee box for the save button: the save checks the fees and reports a bad one once.
    Beitraege_Pruefen_Summieren(QApplication::focusWidget() != cmdOK);
}

namespace {

// The message for a fee box that does not take its text: a number beyond the bound says the bound.
QString beitragMeldung(beitraege::Fehler f) {
    const QString text = QStringLiteral("Ungültiger Eintrag!");
    return f == beitraege::Fehler::Grenze ? text + QLatin1Char(' ') + beitraege::kGrenzeText : text;
}

}  // namespace

void frmSchuelerIn::Beitraege_Pruefen_Summieren(bool melden) {
    // The messages below move the focus from fee box to fee box: those moves start no second round.
    if (mBeitragMeldung) return;
    mBeitragMeldung = true;
    auto frei = qScopeGuard([this] { mBeitragMeldung = false; });
    std::vector<std::int64_t> werte;  // the amounts the boxes show, in ten-thousandths
    for (int i = 0; i < 7; ++i) {
        const QString t = txtBeitrag[i]->text();
        if (t.isEmpty()) continue;
        beitraege::Fehler fehler = beitraege::Fehler::Keiner;
        if (const auto v = beitraege::Auf_Cent(t, &fehler)) {
            werte.push_back(*v);
            txtBeitrag[i]->setText(beitraege::Text(*v));
        } else {
            // one message per bad box, in box order; the focus ends in the last of them
            setzeHintergrund(txtBeitrag[i], FarbeFehler);
            if (!melden) continue;
            txtBeitrag[i]->setFocus();
            plat::MsgBox(beitragMeldung(fehler));
        }
    }
    // The exact sum of what the boxes show; one beyond the bound shows as it is, and saving refuses it.
    const plat::CurrencySum summe = beitraege::Summe(werte);
    txtBeitrag[7]->setText(beitraege::Text(summe));
    if (beitraege::Im_Rahmen(summe)) setzeHintergrund(txtBeitrag[7], FarbeWeiss);  // nobody types into it
}

bool frmSchuelerIn::Beitraege_Pruefen() {
    for (int i = 0; i < 8; ++i) {
        const QString t = txtBeitrag[i]->text();
        beitraege::Fehler fehler = beitraege::Fehler::Keiner;
        if (t.isEmpty() || beitraege::Auf_Cent(t, &fehler)) continue;
        setzeHintergrund(txtBeitrag[i], FarbeFehler);
        SSTab1->setCurrentIndex(2);
        mBeitragMeldung = true;
        txtBeitrag[i]->setFocus();
        plat::MsgBox(beitragMeldung(fehler));
        mBeitragMeldung = false;
        return false;
    }
    return true;
}

void frmSchuelerIn::txtBeitrag_KeyPress(int index) {
    if (index >= 0 && index < 8) setzeHintergrund(txtBeitrag[index], FarbeWeiss);
}

QString frmSchuelerIn::beitragText(int i) const { return txtBeitrag[i]->text(); }

// The pupil window after a correction found fields that another workstation changed too: the user's
// input stays in the fields, and the window shows beside it what the other workstation stored, so that
// the user sees it before saving again writes the input over it.
#include "pupils/frmSchuelerIn.h"

#include "pupils/frmSchuelerIn_intern.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>

using namespace schuelerfenster;

namespace {

// The frame shows so many fields; the others are marked in their places.
constexpr size_t kZeilen = 3;

}  // namespace

// Reads back the label texts now shown for the fees and the first contact block, as set from the
// settings.
mdlSchuelerDaten::Bezeichnungen frmSchuelerIn::bezeichnungen() const {
    mdlSchuelerDaten::Bezeichnungen b;
    for (size_t i = 0; i < b.beitrag.size(); ++i) b.beitrag[i] = lblBeitrag[i]->text();
    for (size_t i = 0; i < b.kontakt.size(); ++i) b.kontakt[i] = lblGV1[i]->text();
    return b;
}

// Finds the widget that edits a column, compared without letter case; Klasse, Schulstufe and Kl_Nr
// all give the class box, and an unknown name gives nullptr, which callers skip.
QWidget* frmSchuelerIn::spaltenFeld(const QString& spalte) const {
    auto ist = [&spalte](const QString& name) { return spalte.compare(name, Qt::CaseInsensitive) == 0; };
    const std::pair<const char*, QWidget*> einzeln[] = {
        {"SCH_Name", txtSCH[0]},    {"SCH_Vorname", txtSCH[1]},  {"SCH_Geb", txtSCH[2]},
        {"Klasse", txtSCH[3]},      {"Schulstufe", txtSCH[3]},   {"Kl_Nr", txtSCH[3]},
        {"Baustein", cmbBaustein},  {"Kennung", txtKennung},     {"Neu", chkNeu},
        {"NichtOG", chkNichtOG},    {"Schwimmer", chkSchwimmer}, {"NotfallRN", txtNotfallRN},
        {"Anmerkung", rtfAnmerkung}};
    for (const auto& [name, feld] : einzeln)
        if (ist(QLatin1String(name))) return feld;
    for (int i = 0; i < 8; ++i)
        if (ist(QStringLiteral("Beitrag_%1").arg(i))) return txtBeitrag[i];
    // GR1_ to GR7_ plus a day from kTage: GR3_ with the third day gives cmbGR(3, 2).
    for (int n = 1; n <= 7; ++n)
        for (int d = 0; d < 5; ++d)
            if (ist(QStringLiteral("GR%1_%2").arg(n).arg(kTage.at(d)))) return cmbGR(n, d);
    QLineEdit* const* kontakte[3] = {txtGV1, txtGV2, txtGV3};
    // The suffix 1 to 3 picks the block: stem i with suffix 2 is txtGV2[i].
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 10; ++i)
            if (ist(kKontaktSpalten[i] + QString::number(k + 1))) return kontakte[k][i];
    return nullptr;
}

void frmSchuelerIn::konflikteZeigen(const std::vector<mdlSchuelerDaten::Ablehnung::Konflikt>& k) {
    // A field that conflicts again drops its older entry, and the new ones go in front: with {A,
    // B} kept and {B, C} arriving, the list becomes {B, C, A}.
    for (const mdlSchuelerDaten::Ablehnung::Konflikt& neu : k) {
        const auto alt =
            std::find_if(mKonflikte.begin(), mKonflikte.end(), [&neu](const auto& f) { return f.feld == neu.feld; });
        if (alt != mKonflikte.end()) mKonflikte.erase(alt);
    }
    mKonflikte.insert(mKonflikte.begin(), k.begin(), k.end());
    // Nothing kept and nothing new leaves the frame as it is.
    if (mKonflikte.empty()) return;

    QString text = QStringLiteral("In der Datenbank steht jetzt:");
    // Only the first kZeilen entries are spelled out; with five conflicts the text has three lines
    // and then names the two others.
    for (size_t i = 0; i < mKonflikte.size() && i < kZeilen; ++i)
        text += QLatin1Char('\n') + mKonflikte[i].feld + QStringLiteral(": ") + mKonflikte[i].gespeichert +
                QStringLiteral(" (Ihre Eingabe: ") + mKonflikte[i].eingabe + QLatin1Char(')');
    if (mKonflikte.size() > kZeilen)
        text += QStringLiteral("\n… und %1 weitere Felder, markiert").arg(mKonflikte.size() - kZeilen);
    text += QStringLiteral("\nErneutes Speichern übernimmt Ihre Eingaben.");
    lblKonflikt->setText(text);
    frmKonflikt->show();

    bool vorn = false;
    // Each conflict whose first column maps to a widget is coloured and shows the stored value as
    // its tooltip; the rest appear only in the text.
    for (const mdlSchuelerDaten::Ablehnung::Konflikt& f : mKonflikte) {
        QWidget* feld = f.spalten.isEmpty() ? nullptr : spaltenFeld(f.spalten.first());
        if (!feld) continue;
        setzeHintergrund(feld, FarbeFehler);
        feld->setToolTip(QStringLiteral("An einem anderen Arbeitsplatz gespeichert: ") + f.gespeichert);
        // The tab of the first of them comes to the front.
        for (int t = 0; t < SSTab1->count() && !vorn; ++t)
            if (SSTab1->widget(t)->isAncestorOf(feld)) SSTab1->setCurrentIndex(t);
        // Set after the first mapped field even when no tab holds it, so only that field picks the
        // tab.
        vorn = true;
    }
}

// Finds the marked fields by the same lookup, whites them and drops their tooltips, then empties
// the list and hides the frame.
void frmSchuelerIn::konflikteVergessen() {
    for (const mdlSchuelerDaten::Ablehnung::Konflikt& f : mKonflikte) {
        QWidget* feld = f.spalten.isEmpty() ? nullptr : spaltenFeld(f.spalten.first());
        if (!feld) continue;
        setzeHintergrund(feld, FarbeWeiss);
        feld->setToolTip(QString());
    }
    mKonflikte.clear();
    lblKonflikt->clear();
    frmKonflikt->hide();
}

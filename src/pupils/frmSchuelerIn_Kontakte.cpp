// The pupil window's contacts: the three contact blocks with their labels from the settings, the
// emergency number and the remark.
#include "pupils/frmSchuelerIn.h"

#include "platform/database.h"
#include "platform/rtf.h"
#include "pupils/frmSchuelerIn_intern.h"
#include "settings/mdlEinstellungen.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

#include <array>

using namespace schuelerfenster;

// Builds the three contact blocks and the extra frame on the first tab; only block 1 has labels,
// and blocks 2 and 3 line up row by row beside them.
void frmSchuelerIn::aufbauenKontakte(QWidget* tab1) {
    frmGV1 = rahmen(tab1, QStringLiteral("KONTAKT 1"), 60, 60, 3900, 4500);
    frmGV2 = rahmen(tab1, QStringLiteral("KONTAKT 2"), 4020, 60, 2400, 4500);
    frmGV3 = rahmen(tab1, QStringLiteral("KONTAKT  3"), 6480, 60, 2400, 4500);
    const QString kontaktLabels[10] = {QStringLiteral("Nachname:"), QStringLiteral("Vorname:"),
                                       QStringLiteral("Strasse:"),  QStringLiteral("PLZ:"),
                                       QStringLiteral("Ort:"),      QStringLiteral("Tel. Privat:"),
                                       QStringLiteral("Mobil:"),    QStringLiteral("Tel. Arbeit:"),
                                       QStringLiteral("E-Mail:"),   QStringLiteral("Verw. Verh.:")};
    // Rows lie 400 units apart, so the tenth box starts at 300 + 9 × 400 = 3900 and ends at 4260,
    // inside the 4500-high frames.
    for (int i = 0; i < 10; ++i) {
        lblGV1[i] = label(frmGV1, kontaktLabels[i], 120, 340 + 400 * i, 1400);
        txtGV1[i] = textbox(frmGV1, 1560, 300 + 400 * i, 2000, 360);
        txtGV2[i] = textbox(frmGV2, 180, 300 + 400 * i, 2000, 360);
        txtGV3[i] = textbox(frmGV3, 180, 300 + 400 * i, 2000, 360);
    }
    frmDiverses = rahmen(tab1, QStringLiteral("ZUSATZ"), 8940, 60, 6660, 4500);
    lblNotfallRN = label(frmDiverses, QStringLiteral("Notfall-RN:"), 120, 340, 1300);
    txtNotfallRN = textbox(frmDiverses, 1440, 300, 2600, 360);
    lblAnmerkung = label(frmDiverses, QStringLiteral("Anmerkung:"), 120, 780, 1300);
    rtfAnmerkung = new QTextEdit(frmDiverses);
    rtfAnmerkung->setAcceptRichText(true);
    rtfAnmerkung->setTabChangesFocus(true);  // Tab leaves the remark like any other field
    plat::placeTwips(rtfAnmerkung, 120, 1080, 6400, 3300);

    // Tab runs down one contact and then on to the next.
    QWidget* vorige = txtGV1[0];
    // Chains all thirty boxes block by block, then the emergency number and the remark; the check
    // skips linking the first box to itself.
    for (QLineEdit** kontakt : {txtGV1, txtGV2, txtGV3})
        for (int i = 0; i < 10; ++i) {
            if (kontakt[i] != vorige) setTabOrder(vorige, kontakt[i]);
            vorige = kontakt[i];
        }
    setTabOrder(vorige, txtNotfallRN);
    setTabOrder(txtNotfallRN, rtfAnmerkung);
}

// Fills the blocks from row 0 of rs, reading column stem i with the block number appended for box
// i of that block.
void frmSchuelerIn::kontakteAnzeigen(const plat::Recordset& rs) {
    QLineEdit** kontakte[3] = {txtGV1, txtGV2, txtGV3};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 10; ++i) {
            QString v = textOderLeer(rs, 0, kKontaktSpalten[i] + QString::number(k + 1));
            // The fourth field, labelled PLZ unless the settings rename it, loses the blanks
            // around it.
            if (i == 3) v = v.trimmed();
            kontakte[k][i]->setText(v);
            // A long name or address shows its beginning, not its end.
            kontakte[k][i]->setCursorPosition(0);
        }
    txtNotfallRN->setText(textOderLeer(rs, 0, QStringLiteral("NotfallRN")));
    txtNotfallRN->setCursorPosition(0);
    const QString anmerkung = textOderLeer(rs, 0, QStringLiteral("Anmerkung"));
    // Only a non-empty value is converted from RTF into the editor; an empty one leaves the
    // document as it is.
    if (!anmerkung.isEmpty()) plat::rtfToDocument(anmerkung, rtfAnmerkung->document());
}

// Renames the ten labels of block 1 from the settings; bezeichnungen() reads these texts back.
void frmSchuelerIn::Kontaktbezeichnungen_Laden() {
    const std::array<QString, 10> bezeichnungen = mdlEinstellungen::Kontakt_Bezeichnungen_Lesen();
    for (int i = 0; i < 10; ++i) lblGV1[i]->setText(bezeichnungen[static_cast<size_t>(i)]);
}

#include "units/frmBelegungsplan_ME_LZ.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFehler.h"

#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <algorithm>

namespace {

using mdlAllgemein::Datenbank_Oeffnen;
using mdlAllgemein::Datenbank_Schliessen;
using mdlEinheiten::Gruppe;

constexpr int kZeilenAbstand = 460;  // a row's height (360) and 100 between rows
constexpr int kZeilenOben = 780;     // where the rows' scroll area begins in the frame
// A row's elements on the canvas, in twips from the top of its band of kZeilenAbstand.
constexpr int kZeileAnfang = 825 - kZeilenOben;
constexpr int kZeileEnde = 840 + 360 - kZeilenOben;
// The window's client height with one row (frame 1375, window 3575 less its title bar and borders).
constexpr int kFensterEineZeile = 825 + 550 + 2200 - 450;
constexpr int kBoxLinks[5] = {5055, 6465, 7860, 9255, 10560};

// A label of a name from the data: a name longer than its column ends in "…" (the whole name in its tooltip)
// instead of being cut in the middle of a letter. text() is the whole name. A list joined by " / " (the
// times of a unit) keeps whole entries where it can: "13:15 - 13:45…" rather than "13:15 - 13:4…".
class NamensLabel : public QLabel {
public:
    using QLabel::QLabel;

    void setzen(const QString& text) {
        setText(text);
        setToolTip(gekuerzt() ? text : QString());
    }
    bool gekuerzt() const { return gezeigt() != text(); }

    // What the label shows in its width.
    QString gezeigt() const {
        const QFontMetrics fm = fontMetrics();
        const int breite = contentsRect().width();
        if (fm.horizontalAdvance(text()) <= breite) return text();
        const QString trenner = QStringLiteral(" / ");
        const QChar auslassung(0x2026);
        QStringList teile = text().split(trenner);
        while (teile.size() > 1) {
            teile.removeLast();
            const QString t = teile.join(trenner) + auslassung;
            if (fm.horizontalAdvance(t) <= breite) return t;
        }
        return fm.elidedText(text(), Qt::ElideRight, breite);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        style()->drawItemText(&p, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                              isEnabled(), gezeigt(), foregroundRole());
    }
};

}  // namespace

frmBelegungsplan_ME_LZ::frmBelegungsplan_ME_LZ() {
    setObjectName(QStringLiteral("frmBelegungsplan_ME_LZ"));
    setCaption(QStringLiteral("Belegungsplan"));
    resize(plat::twips(12195), plat::twips(3855));

    QFont fett = font();
    fett.setBold(true);
    frmBelegungMax = new QGroupBox(QStringLiteral("MAXIMALE BELEGUNGEN"), this);
    frmBelegungMax->setObjectName(QStringLiteral("frmBelegungMax"));
    frmBelegungMax->setFont(fett);
    plat::placeTwips(frmBelegungMax, 240, 360, 11775, 1695);

    struct Kopf {
        const char16_t* text;
        int links, breite;
    };
    const Kopf koepfe[7] = {{u"ME", 240, 1695},        {u"ZEIT", 3360, 1455},     {u"Klasse A", 4965, 1095},
                            {u"Klasse B", 6360, 1095}, {u"Klasse C", 7755, 1095}, {u"Klasse D", 9165, 1095},
                            {u"Gesamt", 10440, 1095}};
    for (int i = 0; i < 7; ++i) {
        auto* l = new QLabel(QString::fromUtf16(koepfe[i].text), frmBelegungMax);
        l->setObjectName(QStringLiteral("lblUE(%1)").arg(i));
        l->setFont(fett);
        plat::placeTwips(l, koepfe[i].links, 480, koepfe[i].breite, 255);
        lblUE[i] = l;
    }
    rolleZeilen = new QScrollArea(frmBelegungMax);
    rolleZeilen->setObjectName(QStringLiteral("rolleZeilen"));
    rolleZeilen->setFrameShape(QFrame::NoFrame);
    rolleZeilen->setFocusPolicy(Qt::NoFocus);
    rolleZeilen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    zeilenLeinwand = new QWidget;
    zeilenLeinwand->setObjectName(QStringLiteral("zeilenLeinwand"));
    rolleZeilen->setWidget(zeilenLeinwand);
    QScrollBar* leiste = rolleZeilen->verticalScrollBar();
    connect(leiste, &QScrollBar::valueChanged, this, [this](int wert) { zeilenEinrasten(wert); });
    connect(leiste, &QScrollBar::sliderReleased, this, [this, leiste] { zeilenEinrasten(leiste->value()); });
    zeileAnlegen(0);

    cmdBeenden = new QPushButton(QStringLiteral("BEENDEN"), this);
    cmdBeenden->setObjectName(QStringLiteral("cmdBeenden"));
    cmdBeenden->setFont(fett);
    plat::placeTwips(cmdBeenden, 600, 2640, 1815, 500);
    connect(cmdBeenden, &QPushButton::clicked, this, [this] { cmdBeenden_Click(); });
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(fett);
    plat::placeTwips(cmdOK, 9960, 2640, 1815, 500);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

frmBelegungsplan_ME_LZ::~frmBelegungsplan_ME_LZ() = default;

std::optional<Gruppe> frmBelegungsplan_ME_LZ::gruppe() const {
    if (Tag == QLatin1String("BelegungME")) return Gruppe::Mensa;
    if (Tag == QLatin1String("BelegungLZ")) return Gruppe::Lernzeit;
    return std::nullopt;
}

// Creates the elements of row i below row i - 1 (row 0 at the design's place).
void frmBelegungsplan_ME_LZ::zeileAnlegen(int i) {
    QFont schrift = font();
    schrift.setPointSizeF(9.75);
    schrift.setBold(false);
    const int versatz = kZeilenAbstand * i;
    // Places in the frame's twips, on the canvas below the headings.
    auto neuesLabel = [&](const char* name, int links, int oben, int breite, int hoehe) {
        auto* l = new NamensLabel(zeilenLeinwand);
        l->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(i));
        l->setFont(schrift);
        plat::placeTwips(l, links, oben - kZeilenOben + versatz, breite, hoehe);
        return l;
    };
    lblME_LZ.push_back(neuesLabel("lblME_LZ", 240, 825, 2895, 360));
    // The time label reaches up to box A (the design's 1455 twips), so that a first time and "…" fit.
    lblZeit.push_back(neuesLabel("lblZeit", 3360, 840, kBoxLinks[0] - 15 - 3360, 360));
    std::vector<QLineEdit*>* boxen[5] = {&txtPlaetze_A, &txtPlaetze_B, &txtPlaetze_C, &txtPlaetze_D, &txtPlaetze_G};
    const char* namen[5] = {"txtPlaetze_A", "txtPlaetze_B", "txtPlaetze_C", "txtPlaetze_D", "txtPlaetze_G"};
    for (int b = 0; b < 5; ++b) {
        auto* t = new QLineEdit(zeilenLeinwand);
        t->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromLatin1(namen[b])).arg(i));
        t->setFont(schrift);
        plat::placeTwips(t, kBoxLinks[b], 840 - kZeilenOben + versatz, 855, 360);
        t->installEventFilter(this);
        boxen[b]->push_back(t);
    }
    lblK_Name.push_back(neuesLabel("lblK_Name", 9960, 1320, 255, 120));
    lblZeit_K_Name.push_back(neuesLabel("lblZeit_K_Name", 9360, 1320, 1575, 255));
    lblK_Name.back()->hide();
    lblZeit_K_Name.back()->hide();
    for (QWidget* w : {static_cast<QWidget*>(lblME_LZ.back()), static_cast<QWidget*>(lblZeit.back()),
                       static_cast<QWidget*>(txtPlaetze_A.back()), static_cast<QWidget*>(txtPlaetze_B.back()),
                       static_cast<QWidget*>(txtPlaetze_C.back()), static_cast<QWidget*>(txtPlaetze_D.back()),
                       static_cast<QWidget*>(txtPlaetze_G.back())})
        w->show();
}

// Removes every row but the design's row 0.
void frmBelegungsplan_ME_LZ::zeilenEntfernen() {
    for (auto* v : {&lblME_LZ, &lblZeit, &lblK_Name, &lblZeit_K_Name}) {
        while (v->size() > 1) {
            delete v->back();
            v->pop_back();
        }
    }
    for (auto* v : {&txtPlaetze_A, &txtPlaetze_B, &txtPlaetze_C, &txtPlaetze_D, &txtPlaetze_G}) {
        while (v->size() > 1) {
            delete v->back();
            v->pop_back();
        }
        v->front()->clear();
    }
    lblME_LZ.front()->clear();
    lblZeit.front()->clear();
    lblK_Name.front()->clear();
    lblZeit_K_Name.front()->clear();
}

// Frame, window and buttons follow the last row shown; the tab order walks the rows.
void frmBelegungsplan_ME_LZ::anordnen() {
    const int zeilen = std::max(LetzteZeile, 0) + 1;
    // As many whole rows as the free area of the screen holds where the window stands; the others scroll.
    int sichtbar = zeilen;
    if (const QSize frei = plat::freeClientSize(this); frei.isValid())
        sichtbar = std::clamp((plat::toTwips(frei.height()) - kFensterEineZeile) / kZeilenAbstand + 1, 1, zeilen);
    SichtbareZeilen = sichtbar;
    const int t = 825 + kZeilenAbstand * (sichtbar - 1);
    const int rahmenHoehe = t + 550;
    plat::placeTwips(frmBelegungMax, 240, 360, 11775, rahmenHoehe);
    // The area ends just below its last whole row; the canvas holds every row.
    plat::placeTwips(rolleZeilen, 0, kZeilenOben, 11775, kZeilenAbstand * sichtbar - 20);
    QScrollBar* leiste = rolleZeilen->verticalScrollBar();
    zeilenLeinwand->setFixedSize(rolleZeilen->width() - (sichtbar < zeilen ? leiste->sizeHint().width() : 0),
                                 plat::twips(kZeilenAbstand * zeilen - 20));
    leiste->setSingleStep(plat::twips(kZeilenAbstand));
    leiste->setPageStep(plat::twips(kZeilenAbstand * sichtbar));
    plat::placeTwips(cmdBeenden, 600, t + 1300, 1815, 500);
    plat::placeTwips(cmdOK, 9960, t + 1300, 1815, 500);
    // The design's window height counts its title bar and borders; the client area is that much smaller.
    resize(plat::twips(12195), plat::twips(rahmenHoehe + 2200 - 450));

    const bool zeile0 = LetzteZeile >= 0;
    for (QWidget* w :
         {static_cast<QWidget*>(lblME_LZ[0]), static_cast<QWidget*>(lblZeit[0]), static_cast<QWidget*>(txtPlaetze_A[0]),
          static_cast<QWidget*>(txtPlaetze_B[0]), static_cast<QWidget*>(txtPlaetze_C[0]),
          static_cast<QWidget*>(txtPlaetze_D[0]), static_cast<QWidget*>(txtPlaetze_G[0])})
        w->setVisible(zeile0);

    std::vector<QWidget*> folge;
    for (size_t i = 0; i < txtPlaetze_A.size(); ++i)
        for (QLineEdit* t2 : {txtPlaetze_A[i], txtPlaetze_B[i], txtPlaetze_C[i], txtPlaetze_D[i], txtPlaetze_G[i]})
            folge.push_back(t2);
    folge.push_back(cmdBeenden);
    folge.push_back(cmdOK);
    for (size_t i = 1; i < folge.size(); ++i) setTabOrder(folge[i - 1], folge[i]);
}

void frmBelegungsplan_ME_LZ::Form_Activate() {
    const auto g = gruppe();
    // Back in the window with numbers typed and not saved: they stay as they are.
    if (LetzteZeile >= 0 && g == m_gezeigt && Eingaben_Ungespeichert()) return;
    lblUE[0]->setText(g == Gruppe::Lernzeit ? QStringLiteral("LERNZEIT") : QStringLiteral("MENSA"));
    std::vector<mdlBelegungsplan::BelegungZeile> zeilen;
    if (g) {
        try {
            Datenbank_Oeffnen();
            zeilen = mdlBelegungsplan::Belegung_Einlesen(*g);
            Datenbank_Schliessen();
        } catch (const plat::DbError& e) {
            Datenbank_Schliessen();
            mdlFehler::Datenbankfehler_Melden(QStringLiteral("Fehler beim Lesen der Daten aus der Datenbank!"), e,
                                              plat::mb::Exclamation);
        }
    }
    zeilenZeigen(zeilen);
    m_gezeigt = g;
}

void frmBelegungsplan_ME_LZ::boxenMerken() {
    std::vector<QWidget*> boxen;
    for (int i = 0; i <= LetzteZeile; ++i) {
        const auto u = static_cast<size_t>(i);
        for (QLineEdit* t : {txtPlaetze_A[u], txtPlaetze_B[u], txtPlaetze_C[u], txtPlaetze_D[u], txtPlaetze_G[u]})
            boxen.push_back(t);
    }
    m_gesetzt.setControls(boxen);
}

bool frmBelegungsplan_ME_LZ::Eingaben_Ungespeichert() const { return m_gesetzt.changed(); }

void frmBelegungsplan_ME_LZ::Eingaben_Aufgeben() { m_gesetzt.restore(); }

bool frmBelegungsplan_ME_LZ::QueryUnload(int unloadMode) {
    return unloadMode == 0 && !mdlAllgemein::Fenster_Eingaben_Verwerfen(this);
}

void frmBelegungsplan_ME_LZ::zeilenZeigen(const std::vector<mdlBelegungsplan::BelegungZeile>& zeilen) {
    zeilenEntfernen();
    LetzteZeile = -1;
    for (size_t i = 0; i < zeilen.size(); ++i) {
        if (i > 0) zeileAnlegen(static_cast<int>(i));
        const auto& z = zeilen[i];
        static_cast<NamensLabel*>(lblME_LZ[i])->setzen(z.lName);
        static_cast<NamensLabel*>(lblZeit[i])->setzen(z.zeit);
        lblK_Name[i]->setText(z.kName);
        lblZeit_K_Name[i]->setText(z.zeitKName);
        QLineEdit* boxen[5] = {txtPlaetze_A[i], txtPlaetze_B[i], txtPlaetze_C[i], txtPlaetze_D[i], txtPlaetze_G[i]};
        for (int b = 0; b < 5; ++b) boxen[b]->setText(z.plaetze[static_cast<size_t>(b)]);
    }
    m_gelesen = zeilen;
    LetzteZeile = static_cast<int>(zeilen.size()) - 1;
    anordnen();
    boxenMerken();
}

// After a refused save: the units are read again; a row whose stored values did not change keeps what was
// typed into it, the others show what is stored now.
void frmBelegungsplan_ME_LZ::geaenderteNeuEinlesen() {
    const auto g = gruppe();
    if (!g) return;
    const std::vector<mdlBelegungsplan::BelegungZeile> gezeigt = Zeilen();
    std::vector<mdlBelegungsplan::BelegungZeile> neu = mdlBelegungsplan::Belegung_Einlesen(*g);
    // What was read counts as the window's own; what was typed into the unchanged rows stays typed.
    zeilenZeigen(neu);
    for (size_t u = 0; u < neu.size(); ++u)
        for (const mdlBelegungsplan::BelegungZeile& a : gezeigt)
            if (a.gleicheEinheit(neu[u])) {
                neu[u].plaetze = a.plaetze;
                QLineEdit* boxen[5] = {txtPlaetze_A[u], txtPlaetze_B[u], txtPlaetze_C[u], txtPlaetze_D[u],
                                       txtPlaetze_G[u]};
                for (int b = 0; b < 5; ++b) boxen[b]->setText(a.plaetze[static_cast<size_t>(b)]);
                break;
            }
    m_gelesen = neu;
    m_gezeigt = g;
}

std::vector<mdlBelegungsplan::BelegungZeile> frmBelegungsplan_ME_LZ::Zeilen() const {
    std::vector<mdlBelegungsplan::BelegungZeile> zeilen;
    for (int i = 0; i <= LetzteZeile && static_cast<size_t>(i) < m_gelesen.size(); ++i) {
        const auto u = static_cast<size_t>(i);
        mdlBelegungsplan::BelegungZeile z = m_gelesen[u];  // the unit as read; the boxes as typed
        z.plaetze = {txtPlaetze_A[u]->text(), txtPlaetze_B[u]->text(), txtPlaetze_C[u]->text(), txtPlaetze_D[u]->text(),
                     txtPlaetze_G[u]->text()};
        zeilen.push_back(z);
    }
    return zeilen;
}

void frmBelegungsplan_ME_LZ::Plaetze_Summe_Berechnen(int index) {
    const std::vector<mdlBelegungsplan::BelegungZeile> zeilen = Zeilen();
    if (index < 0 || static_cast<size_t>(index) >= zeilen.size()) return;
    const auto u = static_cast<size_t>(index);
    txtPlaetze_G[u]->setText(mdlBelegungsplan::Plaetze_Summe(zeilen[u]));
    m_gesetzt.keep(txtPlaetze_G[u]);  // the window's total, not the user's
}

bool frmBelegungsplan_ME_LZ::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type typ = event->type();
    if (typ == QEvent::FocusIn || typ == QEvent::FocusOut) {
        if (auto* t = qobject_cast<QLineEdit*>(watched)) {
            for (size_t i = 0; i < txtPlaetze_A.size(); ++i) {
                // A row that gets the focus is scrolled into view, whole.
                if (typ == QEvent::FocusIn && (t == txtPlaetze_A[i] || t == txtPlaetze_B[i] || t == txtPlaetze_C[i] ||
                                               t == txtPlaetze_D[i] || t == txtPlaetze_G[i]))
                    Zeile_Zeigen(static_cast<int>(i));
                if (t != txtPlaetze_A[i] && t != txtPlaetze_B[i] && t != txtPlaetze_C[i] && t != txtPlaetze_D[i])
                    continue;
                if (typ == QEvent::FocusIn)
                    QTimer::singleShot(0, t, [t] { t->selectAll(); });
                else if (!m_ohneSumme)
                    Plaetze_Summe_Berechnen(static_cast<int>(i));
                break;
            }
        }
    }
    return plat::Form::eventFilter(watched, event);
}

// Scrolls the rows so that row `index` shows whole, the top row at the top of the area.
void frmBelegungsplan_ME_LZ::Zeile_Zeigen(int index) {
    if (index < 0 || index > LetzteZeile) return;
    QScrollBar* leiste = rolleZeilen->verticalScrollBar();
    const int oben = plat::twips(kZeilenAbstand * index + kZeileAnfang);
    const int unten = plat::twips(kZeilenAbstand * index + kZeileEnde);
    if (oben < leiste->value())
        leiste->setValue(plat::twips(kZeilenAbstand * index));
    else if (unten > leiste->value() + rolleZeilen->viewport()->height())
        leiste->setValue(plat::twips(kZeilenAbstand * std::max(0, index - SichtbareZeilen + 1)));
}

// A scrolled position between two rows moves to the nearer row, so that no row shows in half.
void frmBelegungsplan_ME_LZ::zeilenEinrasten(int wert) {
    QScrollBar* leiste = rolleZeilen->verticalScrollBar();
    if (leiste->isSliderDown() || wert >= leiste->maximum()) return;
    const int zeile = (plat::toTwips(wert) + kZeilenAbstand / 2) / kZeilenAbstand;
    const int ziel = plat::twips(kZeilenAbstand * zeile);
    if (ziel != wert) leiste->setValue(ziel);
}

void frmBelegungsplan_ME_LZ::cmdOK_Click() {
    const auto g = gruppe();
    if (g && LetzteZeile >= 0) {
        try {
            Datenbank_Oeffnen();
            const auto ergebnis = mdlBelegungsplan::Belegung_Speichern(*g, Zeilen());
            if (ergebnis == mdlBelegungsplan::Ergebnis::Veraendert) geaenderteNeuEinlesen();
            if (ergebnis == mdlBelegungsplan::Ergebnis::Ungueltig) ersteUngueltigeBox();
            Datenbank_Schliessen();
            if (ergebnis != mdlBelegungsplan::Ergebnis::Gespeichert) return;  // the message is shown; the input stays
        } catch (const plat::DbError& e) {
            Datenbank_Schliessen();
            mdlFehler::Datenbankfehler_Melden(
                QStringLiteral("Fehler beim Speichern der Daten in der Datenbank!\nEs wurde nichts geändert."), e,
                plat::mb::Exclamation);
            return;
        }
    }
    plat::unload<frmBelegungsplan_ME_LZ>();
}

// After a save refused for its box texts: the first such box gets the focus, its text selected.
void frmBelegungsplan_ME_LZ::ersteUngueltigeBox() {
    const std::vector<mdlBelegungsplan::BelegungZeile> zeilen = Zeilen();
    for (size_t u = 0; u < zeilen.size(); ++u) {
        QLineEdit* boxen[5] = {txtPlaetze_A[u], txtPlaetze_B[u], txtPlaetze_C[u], txtPlaetze_D[u], txtPlaetze_G[u]};
        for (int b = 0; b < 5; ++b)
            if (!mdlBelegungsplan::Box_Speicherbar(zeilen[u], b)) {
                QLineEdit* t = boxen[b];
                // Not the user leaving a box: the totals stay as they are.
                m_ohneSumme = true;
                t->setFocus();
                m_ohneSumme = false;
                t->selectAll();
                return;
            }
    }
}

void frmBelegungsplan_ME_LZ::cmdBeenden_Click() {
    if (!mdlAllgemein::Fenster_Eingaben_Verwerfen(this)) return;
    plat::unload<frmBelegungsplan_ME_LZ>();
}

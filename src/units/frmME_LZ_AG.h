// The unit editor: creates, corrects and deletes canteen (GR1), study-time (GR2) and work-group (GR3..GR7)
// units in nine modes. The opener writes the mode into Tag ("MensaNeu", "MensaKorrektur", "MensaLöschen",
// "LernzeitNeu", ..., "ArbeitsgruppeLöschen") and the title into the caption, then shows the window.
//
// Each activation lays the window out for its mode, reads the mode's table into the list and empties the
// fields. A click on a row fills the fields and keeps the row's ID, time, day and slot text. OK ends the typing in
// the lesson unit first (a text that names an entry is that entry), then checks the input (marks, messages,
// EingabeFehler; an invalid time the user can change is named with its field, and so are an end that is not after
// the start and, in every mode, a lesson unit that names no entry of its list; a correction that would give the
// unit the slot text of another unit of its day is refused, naming it), asks before a deletion, and before a work
// group's move to another weekday that would replace bookings its pupils hold there (how many lose which; No the
// default keeps everything and the input). It runs the mode's writer (mdlEinheitenSchreiben) and, when it succeeded,
// reads the list again and empties the fields; a failed write keeps the input. When another workstation changed or
// deleted the chosen row meanwhile, the writer refuses with its message; the window then reads the list again and
// empties the fields, so that the row is chosen anew. When the bookings on a work group's new day changed after the
// question, the writer writes nothing and the window asks anew, saying so. BEENDEN hides the window; the close box
// unloads it.
//
// Input the user typed (the fields, the lesson unit, the weekdays ticked) is not thrown away unasked: it counts as
// not saved while it differs from what the window last put into the fields itself (emptied at an activation and
// after a write, or a clicked row loaded). An activation in the mode the window was prepared for keeps it as it is
// (list, fields and choice; nothing is read again). BEENDEN, the close box, a click on another row of the list and
// the main window's opening in another mode ask first ("Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie
// verwerfen?"): Nein keeps the window with the input (on a click the row chosen before, at an opening the mode), Ja
// shows again what the window had put into the fields and goes on (BEENDEN hides the window).
#pragma once

#include "platform/forms.h"
#include "platform/inputsnapshot.h"
#include "units/mdlEinheiten.h"
#include "units/mdlEinheitenSchreiben.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace plat {
class ListView;
}

class frmME_LZ_AG : public plat::Form {
    Q_OBJECT
public:
    frmME_LZ_AG();
    ~frmME_LZ_AG() override;

    void Form_Activate() override;
    bool QueryUnload(int unloadMode) override;
    bool Eingaben_Ungespeichert() const override;
    void Eingaben_Aufgeben() override;

    // ---- Controls ----
    plat::ListView* lvwME_LZ_AG = nullptr;
    QFrame* frmMensa = nullptr;
    QLineEdit* txtME_LZ_AG[7] = {};      // 0 short name, 1 long name, 2 day, 3 start, 4 end, 5 supervisor, 6 place
    QLabel* lblFeld[7] = {};             // the labels "Kurz-Name:" .. "Ort:"
    QLabel* lblKurzName = nullptr;       // hint "max. 5-stellig"
    QLabel* lblZeitVon = nullptr;        // hint "hh:mm"
    QLabel* lblZeitBis = nullptr;        // hint "hh:mm"
    QLabel* lblTag = nullptr;            // hint "MO, DI usw."
    QLabel* lblUE = nullptr;             // "Unterrichtseinheit:"
    QComboBox* cmbUE = nullptr;          // editable; an entry of its list or nothing
    QListWidget* lstME_LZ_AG = nullptr;  // MO..FR, several may be selected
    QToolButton* imgAuswahlAlle = nullptr;
    QToolButton* imgAuswahlKeine = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdBeenden = nullptr;

    // ---- Window state ----
    bool EingabeFehler = false;
    bool EintragVorhanden = false;
    QString VorhandeneTage;  // "MO + DI"
    QString ZeitAlt;
    QString TagAlt;
    QString ZeitKNameAlt;
    std::int64_t DatensatzID = 0;                       // ID of the row last clicked, in any mode
    mdlEinheiten::EinheitFelder EinheitGesehen;         // that row as read when it was clicked
    std::vector<mdlEinheiten::EinheitZeile> Einheiten;  // the last reading of the mode's table

    // The colours of the input marks.
    static constexpr QRgb FarbeFehler = 0xFFFFE0C0;  // &HC0E0FF
    static constexpr QRgb FarbeWeiss = 0xFFFFFFFF;
    static QColor Hintergrund(const QWidget* w);

    // ---- Mode ----
    bool istNeu() const;
    bool istKorrektur() const;
    bool istLoeschen() const;
    mdlEinheiten::Gruppe gruppe() const;

    // ---- Procedures ----
    void ME_LZ_AG_Format();
    void lstME_LZ_AG_Fuellen();
    void DatenEinlesen();                         // the mode's table into Einheiten (gConn open)
    void DatenAnzeigen();                         // Einheiten into the list
    void Zeiten_Unterrichtseinheiten_Einlesen();  // opens and closes the connection itself
    void ME_LZ_AG_FelderFuellen(const mdlEinheiten::EinheitFelder& f);
    void ME_LZ_AG_EingabefelderLoeschen();
    void Tag_AlleAuswaehlen();
    void Tag_KeineAuswaehlen();
    // The input as the writers take it.
    mdlEinheitenSchreiben::EinheitEingabe Eingabe() const;

    // ---- Input checks ----
    void Eingaben_ME_LZ_AG_ueberpruefen();
    bool Pflichtfelder_Ueberpruefen();
    void Eintraege_Vorhanden_Ueberpruefen();  // gConn open
    void Slot_Frei_Ueberpruefen();            // corrections; opens and closes the connection itself
    // New and corrected units: an end that is not after the start marks both times and is named (title
    // "Überprüfung Eingabe") with the two fields as the window labels them.
    void Ende_Nach_Beginn_Ueberpruefen();
    static QString Meldung_Ende_Vor_Beginn(const QString& von, const QString& bis);
    // A lesson unit typed that names no entry of its list (the end of the typing left it as typed): the text and
    // the field as the window labels it.
    static QString Meldung_Unterrichtseinheit_Fehlt(const QString& ue);
    static bool KurzName_Laenge_Ueberpruefen(const QString& text);
    static constexpr int LangNameMaxLaenge = 30;  // a new unit's long name, as the lists and reports show it
    static bool Tag_Ueberpruefen(const QString& tag);
    static bool Zeit_Ueberpruefen(const QString& text);

    // ---- Events ----
    void lvwME_LZ_AG_ItemClick(int index);
    void lvwME_LZ_AG_ColumnClick(int column);
    void cmdOK_Click();
    void cmdBeenden_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aufbauen();
    void markieren(QWidget* w, bool fehler);
    void pruefMeldung(const QString& text);
    bool verlegenErlaubt(mdlEinheitenSchreiben::Ueberschreibungen& erlaubt, const QString& hinweis);
    mdlEinheitenSchreiben::GewaehlteEinheit gewaehlt() const;
    mdlEinheitenSchreiben::Ergebnis schreiben(const mdlEinheitenSchreiben::Ueberschreibungen& erlaubt);
    void auswahlVergessen();
    void gewaehlteZeileMarkieren();  // the list marks the row last clicked again (none after a write)

    plat::InputSnapshot m_gesetzt;  // what the window last put into the fields
    QString m_vorbereitet;          // the mode (Tag) the last full activation prepared the window for
};

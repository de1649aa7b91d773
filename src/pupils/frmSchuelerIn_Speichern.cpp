// The pupil window's save: the input check, the duplicate check, the writer of the mode and the refresh
// of the list afterwards.
#include "pupils/frmSchuelerIn.h"

#include "platform/database.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/rtf.h"
#include "platform/typedlist.h"
#include "platform/valuetext.h"
#include "pupils/frmSchuelerIn_intern.h"
#include "pupils/mdlSchuelerDaten.h"
#include "shell/Datensatzsperre.h"
#include "shell/Klassenregel.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>
#include <functional>
#include <vector>

using namespace schuelerfenster;

void frmSchuelerIn::Eingaben_Ueberpruefen() {
    EingabeUnvollstaendig = false;
    std::vector<int> pflicht = {0, 1};
    if (!mModus.Schulanfaenger) pflicht.push_back(3);
    // A box of blanks or of characters that show nothing (a zero-width space) is as empty as an empty one: no pupil
    // is stored that nobody can find or tell apart in a list.
    for (int i : pflicht) {
        if (!plat::showsSomething(txtSCH[i]->text())) {
            setzeHintergrund(txtSCH[i], FarbeFehler);
            if (!EingabeUnvollstaendig) txtSCH[i]->setFocus();
            EingabeUnvollstaendig = true;
        }
    }

    const QString geb = txtSCH[2]->text().trimmed();
    if (geb.isEmpty()) {
        GeburtsdatumOK = true;
        setzeHintergrund(txtSCH[2], FarbeWeiss);
    } else {
        // The save names what is wrong in one message (Geburtsdatum_Meldung); the box gets the focus, so
        // that what the user types once the message is closed goes into it.
        GeburtsdatumOK = mdlAllgemein::Datum_Pruefen(geb, QStringLiteral("dd.mm.yyyy"), false);
        if (!GeburtsdatumOK) {
            setzeHintergrund(txtSCH[2], FarbeFehler);
            if (!EingabeUnvollstaendig) txtSCH[2]->setFocus();
        }
    }

    KlasseOK = klasseGueltig(txtSCH[3]->text());
    if (!KlasseOK) setzeHintergrund(txtSCH[3], FarbeFehler);
}

bool frmSchuelerIn::klasseGueltig(const QString& text) const {
    // The class as the writers store it: without the blanks around it (a class an older file holds as "2c ").
    const QString klasse = text.trimmed();
    if (!mModus.Schulanfaenger) return mdlAllgemein::Klassenname_Pruefen(klasse);
    return klasse.isEmpty() || mdlAllgemein::KlassenNR_Pruefen(klasse);
}

QString frmSchuelerIn::Geburtsdatum_Meldung(const QString& geb) {
    static const QRegularExpression form(QStringLiteral("^[0-9]{2}\\.[0-9]{2}\\.[0-9]{4}$"));
    if (form.match(geb).hasMatch())
        return QStringLiteral("Feld Geburtsdatum: „") + geb + QStringLiteral("“ ist kein gültiges Datum!");
    return QStringLiteral("Feld Geburtsdatum: das Format entspricht nicht der Form TT.MM.JJJJ!");
}

void frmSchuelerIn::Namensgleichheit_Ueberpruefen() {
    mNamensvergleich = mdlSchuelerDaten::Namensgleiche_Beurteilen(gConn, {txtSCH[0]->text(), txtSCH[1]->text()},
                                                                  txtSCH[2]->text().trimmed());
    const auto& gleich = mNamensvergleich.vielleichtDasselbe;
    SchuelerVorhanden = !gleich.empty();
    SchuelerAktiv = std::any_of(gleich.begin(), gleich.end(), [](const auto& s) { return s.aktiv; });
}

bool frmSchuelerIn::namensgleicheAngenommen(bool erneut, std::vector<int>& angenommen) {
    Namensgleichheit_Ueberpruefen();
    if (SchuelerVorhanden) {
        plat::MsgBox(mdlSchuelerDaten::Namensgleich_Ablehnung(mNamensvergleich));
        return false;
    }
    angenommen.clear();
    const auto& andere = mNamensvergleich.andere;
    if (andere.empty()) return true;
    gMsgStil = QStringLiteral("36");
    gMsgTitel = mdlSchuelerDaten::kAnderesKindTitel;
    gMsgText = (erneut ? QStringLiteral("Inzwischen wurde an einem anderen Arbeitsplatz ein Schüler/eine Schülerin "
                                        "dieses Namens gespeichert oder geändert.\r\n\r\n")
                       : QString()) +
               mdlSchuelerDaten::Anderes_Kind_Frage({txtSCH[0]->text(), txtSCH[1]->text()}, txtSCH[2]->text().trimmed(),
                                                    andere);
    mdlAllgemein::Meldung_Anzeigen();
    if (gMsgAntwort == mb::No) return false;
    for (const auto& s : andere) angenommen.push_back(s.id);
    return true;
}

void frmSchuelerIn::cmdOK_Click() {
    if (SpeichernAktiv) return;
    // A text still being typed into a list picks the entry it names first, under the guard of a slot that carries a
    // note (it is lifted while the save runs); where the guard refuses, it has said why and nothing is saved.
    if (!plat::endTyping(this)) return;
    SpeichernAktiv = true;
    auto ende = qScopeGuard([this] { SpeichernAktiv = false; });

    if (!mModus.Loeschen && !mModus.SA_Loeschen) {
        Eingaben_Ueberpruefen();
        if (EingabeUnvollstaendig) {
            plat::MsgBox(QStringLiteral("Eingabe unvollständig!"));
            return;
        }
        if (!GeburtsdatumOK) {
            plat::MsgBox(Geburtsdatum_Meldung(txtSCH[2]->text().trimmed()));
            return;
        }
        if (!KlasseOK) {
            if (!mModus.Schulanfaenger)
                plat::MsgBox(QStringLiteral("Feld Klasse: das Format entspricht nicht der Form 1a .... 99z!"));
            else
                plat::MsgBox(
                    QStringLiteral("Bei Schulanfängern sind im Feld KLASSE folgende Eingaben erlautbt: Leer, 0, 0a bis "
                                   "0z, a bis z !"));
            return;
        }
        if (!Beitraege_Pruefen()) return;
        if (gZeitUeberschneidungPruefen && felderSpeichern()) {
            Check_ZeitUeberschneidungen_Vor_Datenuebernahme();
            if (UeberschneidungGefunden) {
                plat::MsgBox(QStringLiteral("Bei den Zeiten gibt es Überschneidungen."));
                SSTab1->setCurrentIndex(0);
                return;
            }
        }
    }

    const QString nachname = txtSCH[0]->text();
    const QString vorname = txtSCH[1]->text();

    // The list and the boxes are read anew after the save, drawn while they are read: another window's activation
    // waits until the save and its refresh are done.
    const plat::ActivationHold lesen;
    int wiederLaden = 0;
    try {
        Datenbank_Oeffnen();
        if (!speichernAusfuehren(nachname, vorname, wiederLaden)) {
            listeNachAblehnung();
            Datenbank_Schliessen();
            return;
        }
    } catch (const plat::DbError& e) {
        const QString nicht =
            mModus.Aktivieren
                ? QStringLiteral("Der Datensatz wurde nicht aktiviert, die Daten wurden nicht gespeichert.")
                : QStringLiteral("Die Daten wurden nicht gespeichert.");
        datenbankFehler(nicht + QStringLiteral(" Ihre Eingaben bleiben erhalten."), e);
        return;
    }
    // What was saved stays saved when the list cannot be read again.
    bool gelesen = true;
    try {
        nachSpeichernAktualisieren();
        Datenbank_Schliessen();
    } catch (const plat::DbError& e) {
        gelesen = false;
        datenbankFehler(QStringLiteral("Die Daten wurden gespeichert. Die Schülerliste konnte aber nicht neu aus der "
                                       "Datenbank gelesen werden."),
                        e);
    }

    if (neuAnlage()) {
        fuerDenNaechstenLeeren(wiederLaden);
    } else if (gelesen) {
        // The saved pupil, found by its ID; after a deletion or re-activation the window holds none.
        gLvwIndex.merken(
            wiederLaden > 0 ? lvwStammdaten->indexOfKey(mdlSchuelerDaten::Listenschluessel(wiederLaden)) : 0,
            wiederLaden);
        if (gLvwIndex > 0) Eintrag_MARKIEREN();
    }
    mUnveraendert = eingabeLesen();
}

bool frmSchuelerIn::neuAnlage() const { return mModus.Schulanfaenger ? mModus.SA_Neu : mModus.Neu; }

bool frmSchuelerIn::felderSpeichern() const {
    if (mModus.Schulanfaenger) return mModus.SA_Neu || mModus.SA_Korrektur;
    return mModus.Neu || mModus.Korrektur || (mModus.Aktivieren && eingabeUngespeichert());
}

void frmSchuelerIn::fuerDenNaechstenLeeren(int gespeichert) {
    // The saved pupil stands marked in the list, not loaded: a click on it loads it.
    ListenIndex = 0;
    gLvwIndex.merken(0, 0);  // nor does the next activation load it
    const int position =
        gespeichert > 0 ? lvwStammdaten->indexOfKey(mdlSchuelerDaten::Listenschluessel(gespeichert)) : 0;
    lvwStammdaten->selectIndex(std::max(position, 0), true);
    // The defaults of the mode, as the window opens in it.
    leereFelderVorgeben();
    txtSCH[0]->setFocus(Qt::OtherFocusReason);
}

void frmSchuelerIn::leereFelderVorgeben() {
    const bool nichtOG = wert(chkNichtOG) == 1;
    frmGR1->setEnabled(!nichtOG);
    frmGR2->setEnabled(!nichtOG);
    if (neuAnlage()) chkNeu->setChecked(true);
}

bool frmSchuelerIn::getippteAuswahlPruefen(const mdlSchuelerDaten::SchuelerEingabe& e) {
    std::vector<mdlSchuelerDaten::Ablehnung::Auswahl> unbekannt;
    auto pruefen = [&unbekannt](const QComboBox* c, const QString& spalte, const QString& text,
                                const QString& geladen) {
        if (text.isEmpty() || text == geladen || c->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
            return;
        // A unit or block created at another workstation since the lists were read is no typing error.
        if (!mdlSchuelerDaten::Auswahl_Vorhanden(spalte, text)) unbekannt.push_back({spalte, text});
    };
    const mdlSchuelerDaten::SchuelerEingabe& g = mGeladeneEingabe;
    for (size_t k = 0; k < 7; ++k)
        for (size_t d = 0; d < 5; ++d)
            pruefen(cmbGR(static_cast<int>(k) + 1, static_cast<int>(d)),
                    QStringLiteral("GR%1_%2").arg(k + 1).arg(kTage.at(static_cast<int>(d))), e.cmbGR[k][d],
                    gehaltenerSchueler() > 0 ? g.cmbGR[k][d] : QString());
    pruefen(cmbBaustein, QStringLiteral("Baustein"), e.cmbBaustein,
            gehaltenerSchueler() > 0 ? g.cmbBaustein : QString());
    if (unbekannt.empty()) return true;
    plat::MsgBox(mdlSchuelerDaten::Auswahl_Unbekannt_Meldung(unbekannt, mModus.Aktivieren
                                                                            ? mdlSchuelerDaten::Vorhaben::Aktivieren
                                                                            : mdlSchuelerDaten::Vorhaben::Speichern),
                 mb::Exclamation);
    return false;
}

bool frmSchuelerIn::getippt(const mdlSchuelerDaten::SchuelerEingabe& e) const {
    // A text in a list is the entry it names (letter case and the blanks around it aside), also while it is typed.
    auto eintrag = [](const QComboBox* c, QString& text) { text = plat::namedText(c, text); };
    auto ohneFormat = [&](mdlSchuelerDaten::SchuelerEingabe f) {
        f.txtSCH[3] = Klassenregel::Schluessel(f.txtSCH[3]);  // " 2B " for "2b" is that class
        f.txtBeitrag[7].clear();
        for (size_t i = 0; i < beitraege::kAnzahl; ++i)
            if (const auto v = betrag(f.txtBeitrag[i])) f.txtBeitrag[i] = beitraege::Text(*v);
        eintrag(cmbBaustein, f.cmbBaustein);
        for (size_t k = 0; k < 7; ++k)
            for (size_t d = 0; d < 5; ++d) eintrag(cmbGR(static_cast<int>(k) + 1, static_cast<int>(d)), f.cmbGR[k][d]);
        return f;
    };
    return ohneFormat(e) != ohneFormat(mUnveraendert);
}

bool frmSchuelerIn::eingabeUngespeichert() const { return getippt(eingabeLesen()); }

void frmSchuelerIn::nachAblehnung(const mdlSchuelerDaten::Ablehnung& a) {
    if (a.nichtInListe) {
        // The pupil is no longer the window's to write: it gives it back and shows the list as it is
        // now. Input typed stays in the fields (the next choice asks about it); else they are emptied.
        const bool getippt = eingabeUngespeichert();
        sperreFreigeben();
        ImgAlleNotizenAusblenden();
        if (!getippt) {
            Eingabefelder_Loeschen();
            mUnveraendert = eingabeLesen();
        }
        ListenIndex = 0;  // the list is read anew after every refusal (listeNachAblehnung)
        return;
    }
    for (const auto& [spalte, wert] : a.beidseitig) mGeladeneZeile[spalte] = wert;
    if (!a.konflikte.empty()) konflikteZeigen(a.konflikte);
    bool gruppe[8] = {};
    for (const mdlSchuelerDaten::Ablehnung::Auswahl& v : a.veraltet) {
        int n = 0;
        for (int k = 1; k <= 7; ++k)
            if (v.spalte.startsWith(QStringLiteral("GR%1_").arg(k), Qt::CaseInsensitive)) n = k;
        gruppe[n] = true;
    }
    try {
        for (int n = 0; n <= 7; ++n)
            if (gruppe[n]) auswahlNeuEinlesen(n);
    } catch (const plat::DbError& e) {
        datenbankFehler(QStringLiteral("Die Auswahllisten konnten nicht neu eingelesen werden."), e);
    }
}

void frmSchuelerIn::listeNachAblehnung() {
    // A refusal often rests on what another workstation stored meanwhile: the rows show it, not the values read
    // before nor the input that was not stored.
    const int markiert = lvwStammdaten->selectedIndex();
    const QString schluessel = markiert > 0 ? lvwStammdaten->itemKey(markiert) : QString();
    try {
        listeNeuEinlesen();
    } catch (const plat::DbError& e) {
        datenbankFehler(QStringLiteral("Die Schülerliste konnte nicht aus der Datenbank gelesen werden."), e);
        return;
    }
    const int position = schluessel.isEmpty() ? 0 : lvwStammdaten->indexOfKey(schluessel);
    lvwStammdaten->selectIndex(position, true);
    if (gehaltenerSchueler() > 0 && position > 0) ListenIndex = position;
}

void frmSchuelerIn::auswahlNeuEinlesen(int n) {
    if (n == 0) {
        const QString text = cmbBaustein->currentText();
        mdlSchuelerDaten::Bausteine_Combo_Fuellen(*cmbBaustein);
        eintragWaehlen(cmbBaustein, text);
        return;
    }
    QString texte[5];
    for (int d = 0; d < 5; ++d) texte[d] = cmbGR(n, d)->currentText();
    SchuelerIn_cmbGR_Fuellen(n);
    for (int d = 0; d < 5; ++d) eintragWaehlen(cmbGR(n, d), texte[d]);
}

// Runs the writer of the mode. False when the save stops here (refused, answered No, or the writer
// failed and has said so); the fields then stay as they are. wiederLaden gets the ID of the pupil to
// load again after the refresh (0: none).
bool frmSchuelerIn::speichernAusfuehren(const QString& nachname, const QString& vorname, int& wiederLaden) {
    mdlSchuelerDaten::SchuelerEingabe e = eingabeLesen();

    auto keinSchueler = [] { plat::MsgBox(QStringLiteral("Kein Schüler bzw. Schülerin ausgewählt!")); };
    auto frage = [](const QString& titel) {
        gMsgStil = QStringLiteral("36");
        gMsgTitel = titel;
        gMsgText = QStringLiteral("Wollen Sie die Daten wirklich löschen?");
        mdlAllgemein::Meldung_Anzeigen();
        return gMsgAntwort != mb::No;
    };
    mdlSchuelerDaten::Ablehnung ablehnung;
    // Whatever the writer refused, the window acts on it once the writer has returned.
    auto abgelehnt = qScopeGuard([this, &ablehnung] { nachAblehnung(ablehnung); });
    // A new pupil or school beginner: a pupil of its name that may be the same child refuses it; pupils of its name
    // with other dates of birth are named in a question. The writer stores only while the register's pupils of the
    // name are those the user saw; where another workstation changed them meanwhile, the name is judged again.
    using Neu =
        bool (*)(const mdlSchuelerDaten::SchuelerEingabe&, int*, mdlSchuelerDaten::Ablehnung*, const std::vector<int>*);
    auto neu = [&](Neu schreiben) {
        for (bool erneut = false;; erneut = true) {
            std::vector<int> angenommen;
            if (!namensgleicheAngenommen(erneut, angenommen)) return false;
            ablehnung = {};
            if (schreiben(e, &wiederLaden, &ablehnung, &angenommen)) return true;
            if (!ablehnung.namensgleicheGeaendert) return false;
        }
    };
    const int id = gehaltenerSchueler();
    // The program's stamp: another window of the program that holds the pupil too may have renewed it.
    QString stempel = Datensatzsperre::Stempel(id);
    // The lock, taken back where it ran out and nobody holds the pupil now, for a pupil that still
    // stands in the window's list; it stays held when the writer then refuses for another reason, so
    // that the input can be saved later.
    auto sichern = [&](mdlSchuelerDaten::Vorhaben vorhaben) {
        if (!mdlSchuelerDaten::Sperre_Sichern(id, stempel, vorhaben, liste(), &ablehnung)) return false;
        Datensatzsperre::Stempel_Erneuert(id, stempel);
        return true;
    };
    auto geladen = [&] {
        return mdlSchuelerDaten::Geladen{id, stempel, mGeladeneZeile, mGeladeneEingabe, bezeichnungen()};
    };
    if (felderSpeichern() && !getippteAuswahlPruefen(e)) return false;
    // The lock was given back by the correction or the re-activation, or goes with the deletion.
    auto erledigt = [this] { sperreAbgegeben(); };
    // A deletion: the writers run together, only while the lock is held and the pupil still stands in the
    // window's list; the lock is given back with them.
    auto unterSperre = [&](mdlSchuelerDaten::Vorhaben vorhaben, const std::function<bool()>& schreiben) {
        if (!sichern(vorhaben)) return false;
        QString meldung;  // shown once the transaction has ended
        {
            plat::Transaction t(gConn);
            if (mdlSchuelerDaten::Sperre_Gehalten(id, stempel, vorhaben, &meldung)) {
                const std::optional<mdlSchuelerDaten::Liste> l = liste();
                if (l && !mdlSchuelerDaten::Listenstand_Pruefen(id, *l, vorhaben, &meldung)) {
                    ablehnung.nichtInListe = true;
                } else if (schreiben()) {
                    mdlAllgemein::Sperre_Freigeben(id);
                    t.commit();
                    erledigt();
                    return true;
                }
            }
        }
        if (!meldung.isEmpty()) plat::MsgBox(meldung, ablehnung.nichtInListe ? mb::Exclamation : mb::OKOnly);
        return false;
    };

    if (!mModus.Schulanfaenger) {
        if (mModus.Neu) return neu(&mdlSchuelerDaten::SchuelerIn_Daten_NEU);
        if (mModus.Korrektur) {
            if (id <= 0) {
                keinSchueler();
                return false;
            }
            if (!sichern(mdlSchuelerDaten::Vorhaben::Speichern) ||
                !mdlSchuelerDaten::SchuelerIn_Daten_KORREKTUR(geladen(), e, &ablehnung))
                return false;
            erledigt();
            wiederLaden = id;
            return true;
        }
        if (mModus.Loeschen) {
            if (nachname.isEmpty() || vorname.isEmpty() || id <= 0) {
                keinSchueler();
                return false;
            }
            if (!frage(QStringLiteral("Schüler löschen"))) return false;
            return unterSperre(mdlSchuelerDaten::Vorhaben::Loeschen, [id] {
                return mdlSchuelerDaten::SchuelerIn_DEAKTIVIEREN(id) && mdlSchuelerDaten::SCH_Notizen_LOESCHEN(id);
            });
        }
        if (mModus.Aktivieren) {
            if (id <= 0) {
                keinSchueler();
                return false;
            }
            // Stored as a correction stores what was typed, and the level and letter of the class where the row
            // holds others or none, also with nothing typed, in the step that makes the pupil active.
            if (!sichern(mdlSchuelerDaten::Vorhaben::Aktivieren) ||
                !mdlSchuelerDaten::SchuelerIn_Daten_AKTIVIEREN(geladen(), e, &ablehnung))
                return false;
            erledigt();
            return true;
        }
        return true;
    }

    if (mModus.SA_Neu) return neu(&mdlSchuelerDaten::Schulanfaenger_Daten_NEU);
    if (mModus.SA_Korrektur) {
        if (id <= 0) {
            keinSchueler();
            return false;
        }
        if (!sichern(mdlSchuelerDaten::Vorhaben::Speichern)) return false;
        const bool ok = mdlSchuelerDaten::Schulanfaenger_Daten_KORREKTUR(geladen(), e, &ablehnung);
        txtSCH[3]->setText(e.txtSCH[3]);
        if (!ok) return false;
        erledigt();
        wiederLaden = id;
        return true;
    }
    if (mModus.SA_Loeschen) {
        if (nachname.isEmpty() || vorname.isEmpty() || id <= 0) {
            plat::MsgBox(QStringLiteral("Kein Schulanfänger ausgewählt!"));
            return false;
        }
        if (!frage(QStringLiteral("Schulanfänger löschen"))) return false;
        return unterSperre(mdlSchuelerDaten::Vorhaben::Loeschen,
                           [id] { return mdlSchuelerDaten::Schulanfaenger_LOESCHEN(id); });
    }
    return true;
}

std::optional<mdlSchuelerDaten::Liste> frmSchuelerIn::liste() const {
    using mdlSchuelerDaten::Liste;
    if (mModus.Korrektur || mModus.Neu || mModus.Loeschen) return Liste::Aktiv;
    if (mModus.Aktivieren) return Liste::Deaktiviert;
    if (mModus.SA_Neu || mModus.SA_Korrektur || mModus.SA_Loeschen) return Liste::Schulanfaenger;
    return std::nullopt;
}

void frmSchuelerIn::listeNeuEinlesen() {
    if (!mModus.Schulanfaenger) {
        if (mModus.Aktivieren)
            mdlSchuelerDaten::Stammdaten_Einlesen_Deaktiviert(lvwStammdaten);
        else
            mdlSchuelerDaten::Stammdaten_Einlesen_Aktiv(lvwStammdaten);
        if (gAnzahlSchueler > 0)
            mdlSchuelerDaten::Stammdaten_ListView_Fuellen(*lvwStammdaten);
        else
            mdlSchuelerDaten::Stammdaten_Liste_Leer_Anzeigen(*lvwStammdaten);
    } else {
        mdlSchuelerDaten::Stammdaten_Einlesen_Schulanfaenger(lvwStammdaten);
        mdlSchuelerDaten::Stammdaten_ListView_Fuellen(*lvwStammdaten);
    }
}

// The list and the slot choices after a save (gConn open). After a new pupil or school beginner the fields
// are emptied first: the pupil the window held (one loaded to enter a brother or sister from) is given
// back, and no field, booking or note mark of one pupil stays for the next.
void frmSchuelerIn::nachSpeichernAktualisieren() {
    if (neuAnlage()) {
        sperreFreigeben();
        ImgAlleNotizenAusblenden();
    }
    if (!mModus.Schulanfaenger || neuAnlage()) Eingabefelder_Loeschen();
    listeNeuEinlesen();
    for (int n = 1; n <= 7; ++n) SchuelerIn_cmbGR_Fuellen(n);
}

mdlSchuelerDaten::SchuelerEingabe frmSchuelerIn::eingabeLesen() const {
    mdlSchuelerDaten::SchuelerEingabe e;
    for (int i = 0; i < 4; ++i) e.txtSCH[static_cast<size_t>(i)] = txtSCH[i]->text();
    e.chkNeu = wert(chkNeu);
    e.chkNichtOG = wert(chkNichtOG);
    e.chkSchwimmer = wert(chkSchwimmer);
    e.cmbBaustein = cmbBaustein->currentText();
    e.txtKennung = txtKennung->text();
    for (int i = 0; i < 8; ++i) e.txtBeitrag[static_cast<size_t>(i)] = beitragText(i);
    for (int n = 1; n <= 7; ++n)
        for (int d = 0; d < 5; ++d)
            e.cmbGR[static_cast<size_t>(n - 1)][static_cast<size_t>(d)] = cmbGR(n, d)->currentText();
    QLineEdit* const* kontakte[3] = {txtGV1, txtGV2, txtGV3};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 10; ++i) e.txtGV[static_cast<size_t>(k)][static_cast<size_t>(i)] = kontakte[k][i]->text();
    e.txtNotfallRN = txtNotfallRN->text();
    e.rtfAnmerkung = plat::documentToRtf(rtfAnmerkung->document());
    return e;
}

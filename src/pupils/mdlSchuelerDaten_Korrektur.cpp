// The correction of a pupil or school beginner: writes what the user changed in the pupil window and
// keeps what another workstation changed meanwhile, field by field against the row as it was loaded.
#include "pupils/mdlSchuelerDaten.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/rtf.h"
#include "platform/valuetext.h"
#include "pupils/beitraege.h"
#include "pupils/mdlSchuelerDaten_intern.h"
#include "shell/Klassenregel.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/wochentage.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <utility>

namespace mdlSchuelerDaten {

namespace {

using namespace intern;

const QStringList& kTage = wochentage::Codes();

// The captions of the contact fields in the window's design, without the colon.
const QStringList& kontaktNamen() {
    static const QStringList n = {"Nachname",    "Vorname", "Strasse",     "PLZ",    "Ort",
                                  "Tel. Privat", "Mobil",   "Tel. Arbeit", "E-Mail", "Verw. Verh."};
    return n;
}

// The fee boxes 0..6; box 7 is their sum.
constexpr size_t kBeitraege = beitraege::kAnzahl;

// Ends the correction's transaction without a change; the reason is shown after it.
struct Abgelehnt {};

// How a field's stored value reads in a message.
enum class Art { Text, Klasse, Betrag, JaNein, Schwimmer, Rtf };

// One field of the window: its name, the values it writes, whether the user changed it, and the user's
// input as a message shows it. angleichen: the user left the field as loaded, but its value is to be written in
// another spelling (a class as the class list writes it); it is written only where nobody changed the field
// meanwhile, and otherwise left as it is now, without a word.
struct Eintrag {
    QString name;
    Felder werte;
    bool geaendert = false;
    Art art = Art::Text;
    QString eingabe;
    bool angleichen = false;
};

// A label of the window as a field's name: without its colon; an empty label leaves the design's name.
QString bezeichnung(const QString& label, const QString& sonst) {
    QString b = label.trimmed();
    if (b.endsWith(QLatin1Char(':'))) b.chop(1);
    b = b.trimmed();
    return b.isEmpty() ? sonst : b;
}

QString jaNein(bool ja) { return ja ? QStringLiteral("Ja") : QStringLiteral("Nein"); }

// How the class box of a correction is written.
struct Klassenwahl {
    QString klasse;           // as it is written: the class list's spelling (a beginner's normalised first)
    int stufe = 0;            // its level
    bool geaendert = false;   // the user named another class than the one loaded
    bool angleichen = false;  // the same class, loaded in another spelling than the class list's
};

// Every field of the correction in the order of its statement, the class as k says. The fees are
// checked by the caller. The sum box is none of them: the window computes it, and the correction
// writes the sum of the fees as they are stored (summeSchreiben). Fees and contact rows are named
// by the labels the window shows them under.
std::vector<Eintrag> eintraege(const Geladen& g, const SchuelerEingabe& e, const Klassenwahl& k) {
    const QString& klasse = k.klasse;
    const SchuelerEingabe& a = g.eingabe;
    std::vector<Eintrag> f;
    f.reserve(90);
    auto text = [&f](const QString& name, const QString& spalte, const QString& jetzt, const QString& vorher,
                     Art art = Art::Text) {
        f.push_back({name, {{spalte, plat::Value::text(jetzt)}}, jetzt != vorher, art, jetzt});
    };
    // A name box the user changed is written without the characters that show nothing around it.
    auto name = [&f](const QString& feld, const QString& spalte, const QString& jetzt, const QString& vorher) {
        const QString gezeigt = plat::trimmedToWhatShows(jetzt);
        f.push_back({feld, {{spalte, plat::Value::text(gezeigt)}}, jetzt != vorher, Art::Text, gezeigt});
    };
    name(QStringLiteral("Nachname"), QStringLiteral("SCH_Name"), e.txtSCH[0], a.txtSCH[0]);
    name(QStringLiteral("Vorname"), QStringLiteral("SCH_Vorname"), e.txtSCH[1], a.txtSCH[1]);
    text(QStringLiteral("Geb.-Datum"), QStringLiteral("SCH_Geb"), e.txtSCH[2], a.txtSCH[2]);
    f.push_back({QStringLiteral("Klasse"),
                 {{QStringLiteral("Klasse"), plat::Value::text(klasse)},
                  {QStringLiteral("Schulstufe"), plat::Value::integer(k.stufe)},
                  {QStringLiteral("Kl_Nr"), plat::Value::text(letztesZeichen(klasse))}},
                 k.geaendert,
                 Art::Klasse,
                 klasse,
                 k.angleichen});
    text(QStringLiteral("Baustein"), QStringLiteral("Baustein"), e.cmbBaustein, a.cmbBaustein);
    text(QStringLiteral("Kennung"), QStringLiteral("Kennung"), e.txtKennung, a.txtKennung);
    for (size_t i = 0; i < kBeitraege; ++i) {
        const QString& t = e.txtBeitrag[i];
        // The amount the box shows (checked by the caller); an empty box stores 0.
        const plat::Value betrag = plat::Value::currency(t.isEmpty() ? 0 : beitraege::Auf_Cent(t).value_or(0));
        f.push_back({bezeichnung(g.bezeichnungen.beitrag[i], QStringLiteral("Beitrag %1").arg(i + 1)),
                     {{QStringLiteral("Beitrag_%1").arg(i), betrag}},
                     t != a.txtBeitrag[i],
                     Art::Betrag,
                     t});
    }
    auto haken = [&f](const QString& name, const QString& spalte, plat::Value v, int jetzt, int vorher, Art art) {
        f.push_back({name, {{spalte, std::move(v)}}, jetzt != vorher, art, jaNein(jetzt != 0)});
    };
    haken(QStringLiteral("Neu"), QStringLiteral("Neu"), plat::Value::boolean(e.chkNeu != 0), e.chkNeu, a.chkNeu,
          Art::JaNein);
    haken(QStringLiteral("Nicht OG"), QStringLiteral("NichtOG"), plat::Value::boolean(e.chkNichtOG != 0), e.chkNichtOG,
          a.chkNichtOG, Art::JaNein);
    for (size_t k = 0; k < 7; ++k)
        for (size_t d = 0; d < 5; ++d)
            text(gruppenNamen().at(static_cast<int>(k)) + QLatin1Char(' ') + kTage.at(static_cast<int>(d)),
                 QStringLiteral("GR%1_%2").arg(k + 1).arg(kTage.at(static_cast<int>(d))), e.cmbGR[k][d], a.cmbGR[k][d]);
    for (size_t i = 0; i < 3; ++i)
        for (size_t n = 0; n < 10; ++n)
            text(QStringLiteral("Kontakt %1: %2")
                     .arg(i + 1)
                     .arg(bezeichnung(g.bezeichnungen.kontakt[n], kontaktNamen().at(static_cast<int>(n)))),
                 kontaktFelder().at(static_cast<int>(n)) + QString::number(i + 1), e.txtGV[i][n], a.txtGV[i][n]);
    text(QStringLiteral("Notfall-RN"), QStringLiteral("NotfallRN"), e.txtNotfallRN, a.txtNotfallRN);
    text(QStringLiteral("Anmerkung"), QStringLiteral("Anmerkung"), e.rtfAnmerkung, a.rtfAnmerkung, Art::Rtf);
    haken(QStringLiteral("Schwimmer"), QStringLiteral("Schwimmer"),
          plat::Value::text(e.chkSchwimmer == 0 ? QStringLiteral("NEIN") : QStringLiteral("JA")), e.chkSchwimmer,
          a.chkSchwimmer, Art::Schwimmer);
    return f;
}

plat::Value spalte(const Zeile& z, const QString& name) {
    const auto it = z.find(name.toLower());
    return it == z.end() ? plat::Value() : it->second;
}

// Whether another workstation changed field f since the row was loaded: a column of it holds another value now.
// A class only written in another letter case or with other blanks around it (as a correction writes it in the
// class list's spelling: "1a" where it was loaded as "1A" or "1a ") is the same class: its texts (class and
// letter) compare as Klassenregel judges one class.
bool anderswoGeaendert(const Eintrag& f, const Zeile& jetzt, const Zeile& geladen) {
    for (const auto& w : f.werte) {
        const plat::Value a = spalte(jetzt, w.first), b = spalte(geladen, w.first);
        if (a == b) continue;
        const bool text = a.type() == plat::Value::Type::Text && b.type() == plat::Value::Type::Text;
        if (f.art == Art::Klasse && text && Klassenregel::GleicheKlasse(a.toString(), b.toString())) continue;
        return true;
    }
    return false;
}

// When the user changed a fee, the sum column gets the sum of the fees as this correction leaves them:
// the user's where written, another workstation's where it changed them, every fee counting whether its
// box shows or not, a stored fee read as the window reads it (beitraege::Gespeichert). As the window's sum
// box (beitraege::Summe): the exact sum of each fee to the cent. The sum box itself is no input: the window
// computes it. A sum beyond the bound (the user's fees with another workstation's) is refused: false, and
// meldung says why.
bool summeSchreiben(const Geladen& g, const SchuelerEingabe& e, const Zeile& jetzt, Felder& schreiben,
                    Vorhaben vorhaben, QString& meldung) {
    if (std::equal(e.txtBeitrag.begin(), e.txtBeitrag.begin() + kBeitraege, g.eingabe.txtBeitrag.begin())) return true;
    std::vector<std::int64_t> werte;
    for (size_t i = 0; i < kBeitraege; ++i) {
        const QString name = QStringLiteral("Beitrag_%1").arg(i);
        const auto neu =
            std::find_if(schreiben.begin(), schreiben.end(), [&name](const auto& w) { return w.first == name; });
        werte.push_back(beitraege::Gespeichert(neu != schreiben.end() ? neu->second : spalte(jetzt, name)).value_or(0));
    }
    const plat::CurrencySum summe = beitraege::Summe(werte);
    const std::optional<std::int64_t> genommen = beitraege::Im_Rahmen(summe);
    if (!genommen) {
        meldung = QStringLiteral("Die Summe der Beiträge betrüge mit den gespeicherten Beiträgen ") +
                  plat::formatCurrency(summe) + QStringLiteral(" Euro. ") + beitraege::kGrenzeText + QLatin1Char(' ') +
                  nichtGetan(vorhaben);
        return false;
    }
    schreiben.emplace_back(QStringLiteral("Beitrag_7"), plat::Value::currency(*genommen));
    return true;
}

// A value in a message: between quotes, on one line, long texts cut short; an empty value as "(leer)".
QString zitat(QString t) {
    t = t.simplified();
    if (t.isEmpty()) return QStringLiteral("(leer)");
    constexpr int kLaenge = 60;
    if (t.size() > kLaenge) t = plat::leftWhole(t, kLaenge - 1) + QStringLiteral("…");
    return QStringLiteral("„") + t + QStringLiteral("“");
}

// The value field f holds in row z, as a message shows it. A class shows its level where the stored
// level is not the class's own, so that no level goes unseen.
QString wertText(const Eintrag& f, const Zeile& z) {
    const plat::Value v = spalte(z, f.werte.front().first);
    if (v.isNull()) return zitat(QString());
    switch (f.art) {
    case Art::Klasse: {
        const QString k = v.toString();
        const plat::Value stufe = spalte(z, QStringLiteral("Schulstufe"));
        if (stufe.isNull() || klassenStufe(k) == stufe.toLong()) return zitat(k);
        return zitat(k) + QStringLiteral(" (Schulstufe ") + stufe.toString() + QLatin1Char(')');
    }
    case Art::Betrag: {
        const std::optional<std::int64_t> betrag = beitraege::Gespeichert(v);
        return zitat(betrag ? beitraege::Text(*betrag) : v.toString());
    }
    case Art::JaNein: return zitat(jaNein(v.toBool()));
    case Art::Schwimmer: return zitat(jaNein(v.toString() == QLatin1String("JA")));
    case Art::Rtf: return zitat(plat::rtfToPlainText(v.toString()));
    case Art::Text: break;
    }
    return zitat(v.toString());
}

// The user's input of field f, as a message shows it.
QString eingabeText(const Eintrag& f) { return zitat(f.art == Art::Rtf ? plat::rtfToPlainText(f.eingabe) : f.eingabe); }

// The refusal of fields changed on both sides: each with the value the user saw, the value stored at
// the other workstation and the user's input.
QString konfliktMeldung(const std::vector<Ablehnung::Konflikt>& k, Vorhaben vorhaben) {
    const QString danach = nichtGetan(vorhaben) + QLatin1Char(' ');
    // What the user does to take the input all the same: the button of the re-activation, else saving.
    const QString erneut = vorhaben == Vorhaben::Aktivieren ? QStringLiteral("Wenn Sie erneut auf „AKTIVIEREN“ klicken")
                                                            : QStringLiteral("Wenn Sie erneut speichern");
    if (k.size() == 1)
        return QStringLiteral("Das Feld „") + k.front().feld +
               QStringLiteral("“ wurde inzwischen an einem anderen Arbeitsplatz von ") + k.front().vorher +
               QStringLiteral(" auf ") + k.front().gespeichert + QStringLiteral(" geändert. Ihre Eingabe: ") +
               k.front().eingabe + QStringLiteral(". ") + danach + erneut +
               QStringLiteral(", wird Ihre Eingabe in diesem Feld übernommen.");
    // A box shows so many lines; the window marks every field.
    constexpr size_t kZeilen = 12;
    QString t = QStringLiteral("Folgende Felder wurden inzwischen an einem anderen Arbeitsplatz geändert:");
    for (size_t i = 0; i < k.size() && i < kZeilen; ++i)
        t += QStringLiteral("\r\n„") + k[i].feld + QStringLiteral("“ von ") + k[i].vorher + QStringLiteral(" auf ") +
             k[i].gespeichert + QStringLiteral(", Ihre Eingabe: ") + k[i].eingabe;
    if (k.size() > kZeilen)
        t += QStringLiteral("\r\n… und %1 weitere Felder (im Fenster markiert)").arg(k.size() - kZeilen);
    return t + QStringLiteral("\r\n") + danach + erneut +
           QStringLiteral(", werden Ihre Eingaben in diesen Feldern übernommen.");
}

// Whether row z holds level stufe and the letter of class klasse (its last character) as the writers store them.
bool stufeUndBuchstabe(const Zeile& z, const QString& klasse, int stufe) {
    const plat::Value s = spalte(z, QStringLiteral("Schulstufe"));
    const plat::Value b = spalte(z, QStringLiteral("Kl_Nr"));
    return s.type() == plat::Value::Type::Long && s.toLong() == stufe && b.type() == plat::Value::Type::Text &&
           b.toString() == letztesZeichen(klasse);
}

// The class box's text (a beginner's normalised) as the correction writes it; reads the class list.
// A class left as loaded is written again where the row holds it in another spelling than the class list's, or
// without its own level and letter (a level stored by other means, none at all, or a letter that is not its own).
Klassenwahl klassenwahl(const Geladen& g, const QString& box, int stufe) {
    Klassenwahl k;
    k.klasse = Klasse_Wie_Klassenliste(box);
    k.stufe = stufe;
    const QString& geladen = g.eingabe.txtSCH[3];
    k.geaendert = !Klassenregel::GleicheKlasse(box, geladen);
    k.angleichen = !k.geaendert && (k.klasse != geladen || !stufeUndBuchstabe(g.zeile, k.klasse, stufe));
    return k;
}

// Where the correction writes no class, a row that holds a class without a level (another workstation moved the
// class meanwhile and left its level empty) gets the level and letter its class says (stufeDerKlasse): the class
// stays as stored, and so does a letter another workstation wrote. A level stored by anyone stays, and a class that
// says no level ("VK") stays without one.
void stufeErgaenzen(const Zeile& jetzt, const Zeile& geladen, Felder& schreiben) {
    const bool klasseGeschrieben = std::any_of(schreiben.begin(), schreiben.end(),
                                               [](const auto& w) { return w.first == QLatin1String("Klasse"); });
    if (klasseGeschrieben || !spalte(jetzt, QStringLiteral("Schulstufe")).isNull()) return;
    const plat::Value klasse = spalte(jetzt, QStringLiteral("Klasse"));
    if (klasse.type() != plat::Value::Type::Text) return;
    const std::optional<StufeUndBuchstabe> s = stufeDerKlasse(klasse.toString());
    if (!s) return;
    schreiben.emplace_back(QStringLiteral("Schulstufe"), plat::Value::integer(s->stufe));
    const plat::Value buchstabe = spalte(jetzt, QStringLiteral("Kl_Nr"));
    const bool ohne = buchstabe.isNull() || Klassenregel::Schluessel(buchstabe.toString()).isEmpty();
    if (ohne || buchstabe == spalte(geladen, QStringLiteral("Kl_Nr")))
        schreiben.emplace_back(QStringLiteral("Kl_Nr"), plat::Value::text(s->buchstabe));
}

// The correction: compares and writes in one transaction (see the header).
// box and stufe: the class box's text (a beginner's normalised) and its level.
// klasseDanach (if given) gets the pupil's class as the row holds it afterwards.
// liste: the list the window chose the pupil from. vorhaben: Speichern, or Aktivieren, which also sets aktiv in
// the same UPDATE.
bool korrigieren(const Geladen& g, const SchuelerEingabe& e, Liste liste, Vorhaben vorhaben, const QString& box,
                 int stufe, QString* klasseDanach, Ablehnung* ablehnung) {
    if (!beitraegeGenommen(e, false, nichtGetan(vorhaben))) return false;
    // A refusal is shown after the transaction has ended: a box left open must not hold the database's
    // write lock against the other workstations.
    QString meldung;
    Ablehnung grund;
    try {
        plat::Transaction t(gConn);
        const std::vector<Eintrag> felder = eintraege(g, e, klassenwahl(g, box, stufe));
        const plat::Recordset rs = gConn.query(QStringLiteral("SELECT * FROM Stammdaten WHERE ID = ?"), {g.id});
        auto gleich = [](const plat::Value& v, const QString& s) {
            return v.type() == plat::Value::Type::Text && v.toString() == s;
        };
        if (rs.empty() || !gleich(rs.at(0, QStringLiteral("ZeitStempel")), g.zeitStempel) ||
            !gleich(rs.at(0, QStringLiteral("PC_Name")), gPCName)) {
            grund.nichtInListe = rs.empty();
            meldung = sperreVerlorenText(g.id, vorhaben);
            throw Abgelehnt();
        }
        // Deleted, re-activated or moved to another level at another workstation meanwhile (after this
        // workstation's lock ran out).
        if (!Listenstand_Pruefen(g.id, liste, vorhaben, &meldung)) {
            grund.nichtInListe = true;
            throw Abgelehnt();
        }
        const Zeile jetzt = Zeile_Aus(rs, 0);
        Felder schreiben;
        for (const Eintrag& f : felder) {
            if (!f.geaendert && !f.angleichen) continue;
            const bool anderswo = anderswoGeaendert(f, jetzt, g.zeile);
            if (anderswo && !f.geaendert) continue;  // what the other workstation stored stays
            if (anderswo) {
                Ablehnung::Konflikt k{f.name, {}, wertText(f, g.zeile), wertText(f, jetzt), eingabeText(f)};
                for (const auto& w : f.werte) {
                    k.spalten << w.first;
                    grund.beidseitig[w.first.toLower()] = spalte(jetzt, w.first);
                }
                grund.konflikte.push_back(std::move(k));
            } else {
                schreiben.insert(schreiben.end(), f.werte.begin(), f.werte.end());
            }
        }
        if (!grund.konflikte.empty()) {
            meldung = konfliktMeldung(grund.konflikte, vorhaben);
            throw Abgelehnt();
        }
        stufeErgaenzen(jetzt, g.zeile, schreiben);
        if (klasseDanach) {
            const auto k = std::find_if(schreiben.begin(), schreiben.end(),
                                        [](const auto& w) { return w.first == QLatin1String("Klasse"); });
            *klasseDanach = (k != schreiben.end() ? k->second : spalte(jetzt, QStringLiteral("Klasse"))).toString();
        }
        if (!summeSchreiben(g, e, jetzt, schreiben, vorhaben, meldung)) throw Abgelehnt();
        grund.veraltet = veralteteAuswahl(nurVorhandene(schreiben));
        if (!grund.veraltet.empty()) {
            meldung = veraltetMeldung(grund.veraltet, vorhaben);
            throw Abgelehnt();
        }
        if (vorhaben == Vorhaben::Aktivieren)
            schreiben.emplace_back(QStringLiteral("aktiv"), plat::Value::boolean(true));
        schreiben.emplace_back(QStringLiteral("ZeitStempel"), plat::Value::text(QString()));
        schreiben.emplace_back(QStringLiteral("PC_Name"), plat::Value::text(QString()));
        const Felder spalten = nurVorhandene(schreiben);
        QString sql = QStringLiteral("UPDATE Stammdaten SET ");
        plat::Params params;
        params.reserve(spalten.size() + 3);
        for (size_t i = 0; i < spalten.size(); ++i) {
            if (i > 0) sql += QStringLiteral(", ");
            sql += spalten[i].first + QStringLiteral(" = ?");
            params.push_back(spalten[i].second);
        }
        sql += kSperreGehalten;
        params.push_back(plat::Value::integer(g.id));
        params.push_back(plat::Value::text(g.zeitStempel));
        params.push_back(plat::Value::text(gPCName));
        if (gConn.execute(sql, params) != 1) {
            meldung = sperreVerlorenText(g.id, vorhaben);
            throw Abgelehnt();
        }
        t.commit();
    } catch (const Abgelehnt&) {
        plat::MsgBox(meldung, plat::mb::Exclamation);
        if (ablehnung) *ablehnung = std::move(grund);
        return false;
    } catch (const std::exception& ex) {
        // A re-activation says that the pupil stays deactivated.
        meldeFehler(vorhaben == Vorhaben::Aktivieren ? kFehlerSpeichern + QLatin1Char(' ') + nichtGetan(vorhaben)
                                                     : kFehlerSpeichern,
                    ex);
        return false;
    }
    return true;
}

}  // namespace

Zeile Zeile_Aus(const plat::Recordset& rs, int r) {
    Zeile z;
    for (int c = 0; c < rs.columnCount(); ++c) z[rs.columns().at(c).toLower()] = rs.at(r, c);
    return z;
}

const std::vector<Korrekturfeld>& Korrekturfelder() {
    static const std::vector<Korrekturfeld> felder = [] {
        std::vector<Korrekturfeld> v;
        for (const Eintrag& e : eintraege(Geladen{}, SchuelerEingabe{}, Klassenwahl{})) {
            Korrekturfeld k{e.name, {}};
            for (const auto& w : e.werte) k.spalten << w.first;
            v.push_back(k);
        }
        return v;
    }();
    return felder;
}

namespace {

// The correction of an ordinary pupil chosen from list liste (SchuelerIn_Daten_KORREKTUR, SchuelerIn_Daten_AKTIVIEREN).
bool schuelerKorrigieren(const Geladen& g, const SchuelerEingabe& e, Liste liste, Vorhaben vorhaben,
                         Ablehnung* ablehnung) {
    if (g.id <= 0) {
        plat::MsgBox(QStringLiteral("Kein Schüler bzw. Schülerin ausgewählt!"));
        return false;
    }
    // The class box without the blanks around it: a class loaded as an older file holds it ("2c ") is corrected and
    // stored without them. Only a class of the one class rule has a level.
    const QString box = e.txtSCH[3].trimmed();
    if (!mdlAllgemein::Klassenname_Pruefen(box)) {
        plat::MsgBox(QStringLiteral("Feld Klasse: das Format entspricht nicht der Form 1a .... 99z!"));
        return false;
    }
    QString klasseDanach;
    if (!korrigieren(g, e, liste, vorhaben, box, klassenStufe(box).value_or(0), &klasseDanach, ablehnung))
        return false;
    if (!klasseDanach.isEmpty()) klassePruefenUndAnlegen(klasseDanach);
    return true;
}

}  // namespace

bool SchuelerIn_Daten_KORREKTUR(const Geladen& g, const SchuelerEingabe& e, Ablehnung* ablehnung) {
    return schuelerKorrigieren(g, e, Liste::Aktiv, Vorhaben::Speichern, ablehnung);
}

bool SchuelerIn_Daten_AKTIVIEREN(const Geladen& g, const SchuelerEingabe& e, Ablehnung* ablehnung) {
    return schuelerKorrigieren(g, e, Liste::Deaktiviert, Vorhaben::Aktivieren, ablehnung);
}

bool Schulanfaenger_Daten_KORREKTUR(const Geladen& g, SchuelerEingabe& e, Ablehnung* ablehnung) {
    e.txtSCH[3] = Schulanfaenger_Klasse_Normalisieren(e.txtSCH[3].trimmed());
    if (g.id <= 0) {
        plat::MsgBox(QStringLiteral("Kein Schulanfänger ausgewählt!"));
        return false;
    }
    return korrigieren(g, e, Liste::Schulanfaenger, Vorhaben::Speichern, e.txtSCH[3], 0, nullptr, ablehnung);
}

}  // namespace mdlSchuelerDaten

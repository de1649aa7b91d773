#include "shell/Datensatzsperre.h"

#include "platform/database.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"

#include <QObject>

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace Datensatzsperre {

namespace {

// A pupil of a database file under a computer name: a stamp belongs to the file it was written into.
struct Schluessel {
    QString datei;
    QString pc;
    int id = 0;
    bool operator<(const Schluessel& o) const { return std::tie(datei, pc, id) < std::tie(o.datei, o.pc, o.id); }
    bool operator==(const Schluessel& o) const = default;
};

// The pupil (of the file of the open connection) under this computer's name.
Schluessel jetzt(int id) { return {gConnString, gPCName, id}; }

// A pupil held by a window.
struct Halt {
    Schluessel k;
    QMetaObject::Connection zerstoert;  // forgets the hold when the window goes
};

// Kept until the process ends (never destroyed): a window that goes after the static objects at the
// program's end still finds them.
std::map<const QObject*, Halt>& halte() {
    static auto* h = new std::map<const QObject*, Halt>;
    return *h;
}

// The stamp the program wrote per pupil, while a window holds it.
std::map<Schluessel, QString>& stempel() {
    static auto* s = new std::map<Schluessel, QString>;
    return *s;
}

// Pupils whose stamp is to go: let go by the last window that held them, not yet given back.
std::set<Schluessel>& ausstehend() {
    static auto* a = new std::set<Schluessel>;
    return *a;
}

bool gehalten(const Schluessel& k) {
    for (const auto& [fenster, h] : halte())
        if (h.k == k) return true;
    return false;
}

// f holds none from now on; no statement. Returns what it held, and whether another window still
// holds that pupil.
std::optional<Halt> loesen(const QObject* f, bool* andere = nullptr) {
    const auto it = halte().find(f);
    if (it == halte().end()) return std::nullopt;
    Halt h = std::move(it->second);
    halte().erase(it);
    QObject::disconnect(h.zerstoert);
    const bool weiter = gehalten(h.k);
    if (andere) *andere = weiter;
    if (!weiter) {
        stempel().erase(h.k);
        if (gDatensatzID == h.k.id) gDatensatzID = 0;
    }
    return h;
}

void halten(const QObject* f, const Schluessel& k, const QString& neuerStempel) {
    Halt h{k, {}};
    // A window destroyed without being unloaded holds nothing from then on; its stamp lapses.
    h.zerstoert = QObject::connect(f, &QObject::destroyed, [f] { loesen(f); });
    halte()[f] = std::move(h);
    stempel()[k] = neuerStempel;
    gDatensatzID = k.id;
}

}  // namespace

bool Nehmen(const QObject* f, int id, QString* halter) {
    const Schluessel k = jetzt(id);
    const auto bisher = halte().find(f);
    if (bisher != halte().end() && !(bisher->second.k == k)) Loslassen(f);
    // A stamp the program let go goes first: the pupil is no longer the program's to renew.
    Ausstehende_Zurueckgeben();

    QString neu;
    const auto s = stempel().find(k);
    const bool genommen =
        gehalten(k) ? mdlAllgemein::Sperre_Zurueckholen(id, s == stempel().end() ? QString() : s->second, &neu, halter)
                    : mdlAllgemein::Sperre_Setzen(id, halter, &neu);
    loesen(f);  // refused: a pupil it held already is another workstation's now
    if (!genommen) return false;
    halten(f, k, neu);
    return true;
}

bool Nehmen_Und_Festschreiben(const QObject* f, int id, plat::Transaction& t, QString* halter) {
    if (!Nehmen(f, id, halter)) return false;
    try {
        t.commit();
    } catch (...) {
        Loslassen(f);  // the stamp was not written after all
        throw;
    }
    return true;
}

void Loslassen(const QObject* f) {
    bool andere = false;
    const auto h = loesen(f, &andere);
    if (h && !andere) ausstehend().insert(h->k);
}

void Ausstehende_Zurueckgeben() {
    // Given back only in the file and under the name it was taken with; a window that took it again
    // keeps it.
    std::vector<Schluessel> faellig;
    for (auto it = ausstehend().begin(); it != ausstehend().end();) {
        if (it->datei != gConnString || it->pc != gPCName) {
            ++it;
            continue;
        }
        if (!gehalten(*it)) faellig.push_back(*it);
        it = ausstehend().erase(it);
    }
    // A failing statement is not repeated: that stamp lapses.
    for (size_t i = 0; i < faellig.size(); ++i) {
        try {
            mdlAllgemein::Sperre_Freigeben(faellig[i].id);
        } catch (...) {
            ausstehend().insert(faellig.begin() + static_cast<std::ptrdiff_t>(i) + 1, faellig.end());
            throw;
        }
    }
}

void Freigegeben(const QObject* f) {
    bool andere = false;
    const auto h = loesen(f, &andere);
    Ausstehende_Zurueckgeben();
    if (!h || !andere || !(h->k == jetzt(h->k.id))) return;
    QString neu;
    if (mdlAllgemein::Sperre_Setzen(h->k.id, nullptr, &neu))
        stempel()[h->k] = neu;
    else
        stempel().erase(h->k);  // another workstation took it in between: the program holds it no more
}

int Gehalten(const QObject* f) {
    const auto it = halte().find(f);
    return it == halte().end() ? 0 : it->second.k.id;
}

QString Stempel(int id) {
    const auto it = stempel().find(jetzt(id));
    return it == stempel().end() ? QString() : it->second;
}

void Stempel_Erneuert(int id, const QString& neuerStempel) {
    const Schluessel k = jetzt(id);
    if (gehalten(k)) stempel()[k] = neuerStempel;
}

void Alle_Zurueckgeben_Beim_Abbruch() {
    // Held or to go, per database file.
    std::map<QString, std::set<Schluessel>> jeDatei;
    for (const auto& [fenster, h] : halte()) jeDatei[h.k.datei].insert(h.k);
    for (const Schluessel& k : ausstehend()) jeDatei[k.datei].insert(k);
    halte().clear();
    stempel().clear();
    ausstehend().clear();
    gDatensatzID = 0;
    if (jeDatei.empty()) return;

    gConn.close();
    for (const auto& [datei, schluessel] : jeDatei) {
        try {
            plat::Connection db;
            db.open(datei);
            // As mdlAllgemein::Sperre_Freigeben, under the name each stamp was taken with.
            for (const Schluessel& k : schluessel) {
                try {
                    db.execute(QStringLiteral("UPDATE Stammdaten SET ZeitStempel='', PC_Name='' "
                                              "WHERE ID=? AND PC_Name=? COLLATE BINARY"),
                               {k.id, k.pc});
                } catch (...) {}
            }
        } catch (...) {}
    }
}

}  // namespace Datensatzsperre

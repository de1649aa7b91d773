// The real program as its user runs it: the built executable `velmora` in a window system of its own (Xvfb with
// the window manager openbox, 1366 x 768), driven by keys through xdotool, with a root folder, a home folder and a
// temporary folder of the test's own. Menus are driven entry by entry, each key once its menu is open (xwininfo
// tells a menu from a window); the window manager's stack (xprop) tells which window is above which.
// A busy machine may lose a key (the window system gives it to no window of the program, or a menu closes on it when
// the focus moves meanwhile). So each step of keys waits a bounded time (kTastenSchranke) for what its keys bring (a
// menu, a window, a box that closes, the program's end); where nothing of it came, the program still runs and is idle,
// and the windows and menus are as before the keys, it sends the keys again, a few times (kTastenVersuche), each
// time saying so on the test's output; kSchranke stays the guard against a program that hangs. Keys that type text
// are typed once. A step whose window manager has ended fails at once: no key reaches the program then. Header-only;
// the test program needs Xvfb, openbox, xdotool, xwininfo, xprop and xmessage (the README's test command installs them)
// and skips its tests where one is missing.
#pragma once

#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "support/berichtsschule.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QSize>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>

namespace echt {

// Far above any real time: a guard against a program that hangs, never a measure of speed.
constexpr int kSchranke = 240000;
// How long a step of keys waits for what they bring before it looks whether they were lost: far above what a busy
// machine needs to show a menu or a window, far below the guard.
constexpr int kTastenSchranke = 30000;
// How often a step's keys are sent in all where they were lost each time, before the step fails.
constexpr int kTastenVersuche = 4;
// An idle program (ruhig) and the processes it started take at most this share of one processor (in percent) for a
// second.
constexpr int kRuhigProzent = 10;

// Waits until bedingung holds (looking every 50 ms) or the guard has passed; true when it holds.
inline bool warten(const std::function<bool()>& bedingung, int schrankeMs = kSchranke) {
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung()) {
        if (uhr.elapsed() > schrankeMs) return false;
        QThread::msleep(50);
    }
    return true;
}

// The programs this needs, or the first one missing.
inline QString fehlendesWerkzeug() {
    for (const char* p : {"Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "xmessage"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(p)).isEmpty()) return QString::fromLatin1(p);
    return QString();
}

// A display server of its own (Xvfb on a display number it finds free itself) with the window manager openbox.
// It listens only on the abstract socket of its display: nothing of it is left in /tmp (no socket file, no lock).
class Bildschirm {
public:
    bool starten() {
        m_xvfb = std::make_unique<QProcess>();
        m_xvfb->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // -displayfd: the server writes the number of the display it took to its standard output once it takes
        // connections.
        m_xvfb->start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("1366x768x24"), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp"), QStringLiteral("-nolisten"), QStringLiteral("unix")});
        if (!m_xvfb->waitForStarted(kSchranke)) return false;
        const bool bereit = warten([&] {
            m_xvfb->waitForReadyRead(0);
            return m_xvfb->canReadLine() || m_xvfb->state() == QProcess::NotRunning;
        });
        if (!bereit || !m_xvfb->canReadLine()) return false;
        bool zahl = false;
        const int nr = QString::fromLatin1(m_xvfb->readLine()).trimmed().toInt(&zahl);
        if (!zahl) return false;
        m_display = QLatin1Char(':') + QString::number(nr);
        // The window manager is up once it names its check window on the root window. One that ended before (it
        // could not take the display) is started once more, its words in the test's output.
        for (int versuch = 0; versuch < 3; ++versuch) {
            m_wm = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("DISPLAY"), m_display);
            m_wm->setProcessEnvironment(env);
            m_wm->setProcessChannelMode(QProcess::MergedChannels);
            m_wm->start(QStringLiteral("openbox"), {});
            if (!m_wm->waitForStarted(kSchranke)) return false;
            warten([&] { return fensterverwaltungDa() || m_wm->waitForFinished(0); });
            if (m_wm->state() == QProcess::Running) return true;
            std::fprintf(stderr, "openbox ended at its start (exit status %d): %s\n", m_wm->exitCode(),
                         m_wm->readAll().constData());
        }
        return false;
    }
    // The display server goes away (as at a log-off that takes it first): it is ended, the window manager with it.
    void wegnehmen() {
        for (auto* p : {m_xvfb.get(), m_wm.get()}) {
            if (!p) continue;
            p->terminate();
            if (!p->waitForFinished(10000)) p->kill();
            p->waitForFinished(10000);
        }
    }
    ~Bildschirm() { wegnehmen(); }
    QString display() const { return m_display; }
    // The window manager still runs. Without it the window system gives no window the keyboard: no key reaches the
    // program.
    bool fensterverwaltungLaeuft() const {
        return m_wm && m_wm->state() == QProcess::Running && !m_wm->waitForFinished(0);
    }
    // Its exit status, once it has ended.
    int fensterverwaltungEnde() const { return m_wm ? m_wm->exitCode() : -1; }

private:
    // The window manager has put its check window on the root window (_NET_SUPPORTING_WM_CHECK).
    bool fensterverwaltungDa() const {
        QProcess x;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        x.setProcessEnvironment(env);
        x.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        return x.waitForFinished(60000) && x.exitCode() == 0 && x.readAllStandardOutput().contains("window id");
    }

    std::unique_ptr<QProcess> m_xvfb, m_wm;
    QString m_display;
};

// The program, started in its own root (VELMORA_ROOT, whose database the test made), with the home folder and the
// temporary folder inside that root.
class Programm {
public:
    // umgebung: variables set for the program beyond the test's own (the locale, say).
    Programm(const Bildschirm& b, const QString& root, const QString& computer,
             const QProcessEnvironment& umgebung = {})
        : m_bildschirm(&b), m_display(b.display()), m_root(root) {
        QDir().mkpath(home());
        QDir().mkpath(tmp());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("VELMORA_ROOT"), root);
        env.insert(QStringLiteral("HOME"), home());
        env.insert(QStringLiteral("TMPDIR"), tmp());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), tmp());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home() + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_STATE_HOME"), home() + QStringLiteral("/.local/state"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home() + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("ComputerName"), computer);
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
        // The print tells the steps nothing outside the program shows (ausgabeBisher).
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("velmora.druck.info=true"));
        env.insert(umgebung);
        m_p.setProcessEnvironment(env);
        m_p.setProcessChannelMode(QProcess::MergedChannels);
        m_p.setWorkingDirectory(home());
        m_p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/velmora"), {});
        m_p.waitForStarted(echt::kSchranke);
    }
    ~Programm() {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished(30000);
        }
    }
    QString home() const { return m_root + QStringLiteral("/home"); }
    QString tmp() const { return m_root + QStringLiteral("/tmp"); }
    qint64 pid() const { return m_p.processId(); }
    // No event loop runs in the test: the end is seen by asking.
    bool laeuft() { return m_p.state() == QProcess::Running && !m_p.waitForFinished(0); }
    void signal(int s) { ::kill(static_cast<pid_t>(pid()), s); }

    // xdotool on the program's display; its standard output.
    QString xdo(const QStringList& args) const { return werkzeug(QStringLiteral("xdotool"), args); }
    // The program's visible windows whose title matches the pattern (xdotool's --name), as window ids. An open menu
    // is none of them, though it bears the program's name as its title, nor is a window that is gone meanwhile.
    QStringList fenster(const QString& titel) const {
        QStringList f = sichtbare(titel);
        f.removeIf([this](const QString& id) { return art(id) != Art::Fenster; });
        return f;
    }
    // The program's open menus (a drop-down menu of the menu bar, a submenu). A menu's title may be empty for
    // xdotool, so the menus are found among the top windows of the display, which a menu is one of.
    QStringList menues() const {
        static const QRegularExpression programmfenster(QStringLiteral("^\\s*(0x[0-9a-fA-F]+) .*\\(\"velmora\" "));
        QStringList f;
        const QStringList zeilen =
            werkzeug(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")})
                .split(QLatin1Char('\n'));
        for (const QString& z : zeilen) {
            const QRegularExpressionMatch m = programmfenster.match(z);
            if (m.hasMatch() && art(m.captured(1)) == Art::Menue) f << m.captured(1);
        }
        return f;
    }
    QString titel(const QString& id) const { return xdo({QStringLiteral("getwindowname"), id}); }
    // The program's visible windows (no menu), sorted: two lists compare equal when the same windows are open.
    QStringList offeneFenster() const {
        QStringList f = fenster(QStringLiteral("."));
        f.sort();
        return f;
    }
    // A visible window of that title that is none of `ausser` (the last the window system names); empty while there is
    // none.
    QString neuesVon(const QString& titel, const QStringList& ausser) const {
        QString id;
        for (const QString& f : fenster(titel))
            if (!ausser.contains(f)) id = f;
        return id;
    }
    // Waits for a visible window of that title that is none of `ausser`; its id, empty when none came.
    QString neuesFenster(const QString& titel, const QStringList& ausser = {}) {
        QString id;
        warten([&] {
            id = neuesVon(titel, ausser);
            return !id.isEmpty() || !laeuft();
        });
        return id;
    }
    // Makes the window the active one and types the keys (xdotool key names), one after the other, each while the
    // window is the active one: when another window took the keyboard meanwhile, the window is made the active one
    // again first. The program takes the keys in the order they come. Typed once: for text, and where no step waits
    // for what the keys bring.
    void tasten(const QString& id, const QStringList& keys) {
        xdo({QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
        for (const QString& k : keys) {
            if (aktivesFenster() != id) xdo({QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
            taste(k);
        }
    }
    // A step of keys into the window (a key that answers a box, closes a window, prints): types them (tasten) and
    // waits until gekommen holds. Keys lost on the way are typed again (schritt) while the window is still open and
    // no other window and no menu of the program has come. True when gekommen holds.
    bool tastenBis(const QString& id, const QStringList& keys, const std::function<bool()>& gekommen) {
        const QStringList vorher = offeneFenster();
        return schritt(
            QStringLiteral("keys %1 into %2").arg(keys.join(QLatin1Char(' ')), titel(id)),
            [&] {
                tasten(id, keys);
                return true;
            },
            gekommen, [&] { return vorher.contains(id) && menues().isEmpty() && offeneFenster() == vorher; });
    }
    // Opens a menu of the window by its key and chooses its entries by theirs ({"alt+b", "s", "k"}), each key once the
    // menu before it is on the screen (the program then hands every key it gets to that menu). The last may be keys
    // pressed one after the other ("Down Return": the second entry, where two entries share their key). gekommen:
    // what the entry brings (a window, the program's end); without it the step is done once the last key has closed
    // the menus. A key that did not open its menu is pressed again (schritt) while the menu before it is still the
    // last one open; where the menus closed before the last key (a menu closes on its key when the window system
    // moves the focus meanwhile) or after it without what the entry brings, the whole way is gone again from the
    // window on, once the program is idle and its windows are as before. True when gekommen holds.
    bool menue(const QString& id, const QStringList& keys, const std::function<bool()>& gekommen = {}) {
        const QStringList vorher = offeneFenster();
        if (!vorher.contains(id))
            std::fprintf(stderr, "[echt] the menu %s: the window %s is not shown\n",
                         qPrintable(keys.join(QLatin1Char(' '))), qPrintable(id));
        bool ganz = false;
        return schritt(
            QStringLiteral("the menu %1 of %2").arg(keys.join(QStringLiteral(", ")), titel(id)),
            [&] { return ganz = menueWeg(id, keys, vorher); },
            [&] { return gekommen ? gekommen() : ganz && menues().isEmpty(); },
            [&] { return menues().isEmpty() && offeneFenster() == vorher; });
    }
    // The new window of that title (none of the windows open before) that a menu's entry brings (menue); empty when
    // none came.
    QString menueFenster(const QString& id, const QStringList& keys, const QString& fensterTitel) {
        const QStringList vorher = offeneFenster();
        QString neu;
        menue(id, keys, [&] {
            neu = neuesVon(fensterTitel, vorher);
            return !neu.isEmpty() || !laeuft();
        });
        return neu;
    }
    // How many steps sent their keys again since the program started.
    int wiederholt() const { return m_wiederholt; }
    // For the harness's own test: the next time the key is to be sent, it is lost as a busy machine loses it (dropped;
    // menueZu: the open menus close in its place, as when the focus moves meanwhile).
    void tasteVerlieren(const QString& key, bool menueZu = false) { m_verlieren.append({key, menueZu}); }
    // How long a step waits before it looks whether its keys were lost (kTastenSchranke; the harness's own test
    // shortens it).
    void tastenSchrankeSetzen(int ms) { m_tastenSchranke = ms; }

    // A click of the left mouse button at x, y (pixels) inside the window.
    void klicken(const QString& id, int x, int y) const {
        xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"), id, QString::number(x),
             QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
    }

    // The windows the window manager keeps, from the bottom of its stack to the top, as window ids.
    QStringList stapel() const {
        static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
        QStringList s;
        const QString liste =
            werkzeug(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
        for (auto it = id.globalMatch(liste); it.hasNext();)
            s << QString::number(it.next().captured().toULongLong(nullptr, 16));
        return s;
    }
    // The window oben is above the window unten.
    bool ueber(const QString& oben, const QString& unten) const {
        const QStringList s = stapel();
        return s.contains(unten) && s.indexOf(oben) > s.indexOf(unten);
    }
    // The active window (the one with the keyboard's focus).
    QString aktivesFenster() const { return xdo({QStringLiteral("getactivewindow")}); }
    // The window's size without its frame, in pixels.
    QSize groesse(const QString& id) const { return geometrie(id).size(); }
    // Where the window stands on the screen, in pixels.
    QPoint ort(const QString& id) const { return geometrie(id).topLeft(); }

    // The print copies of the prints being prepared (in the program's own temporary folder).
    QStringList druckkopien() const {
        QStringList d;
        QDirIterator it(tmp() + QStringLiteral("/velmora-%1").arg(pid()), {QStringLiteral("druck.html")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) d << it.next();
        return d;
    }
    // The program's own temporary folder is gone.
    bool tempOrdnerWeg() const { return !QFileInfo::exists(tmp() + QStringLiteral("/velmora-%1").arg(pid())); }

    // What the program has written so far (standard output and error together), the print's steps among them
    // ("velmora.druck: the engine makes the PDF ...").
    QByteArray ausgabeBisher() {
        while (m_p.waitForReadyRead(0)) {}
        m_ausgabe += m_p.readAll();
        return m_ausgabe;
    }

    // Waits for the program's end: its exit status, -1 when it crashed or did not end.
    int ende() {
        if (m_p.state() != QProcess::NotRunning && !m_p.waitForFinished(kSchranke)) return -1;
        m_ausgabe += m_p.readAll();
        return m_p.exitStatus() == QProcess::NormalExit ? m_p.exitCode() : -1;
    }
    // All the program wrote, once it has ended.
    QByteArray ausgabe() const { return m_ausgabe; }

private:
    // One step of keys: senden sends them (false when it was cut short: a menu closed on the way), and the step waits
    // until gekommen holds. Where it does not hold within the step's bound (at once where the keys were cut short),
    // they may have been lost: where the program still runs, nothing of the step shows (unberuehrt: the windows and
    // menus are as before the keys) and the program is idle, they are sent again, up to kTastenVersuche times in all,
    // each time said on the test's output. A program that works on (builds a report, prints) or a window that came is
    // waited for up to the guard; what came only after the bound is said too. A step whose window manager has ended
    // fails at once, saying so. True when gekommen holds.
    bool schritt(const QString& was, const std::function<bool()>& senden, const std::function<bool()>& gekommen,
                 const std::function<bool()>& unberuehrt) {
        QElapsedTimer gesamt;
        gesamt.start();
        for (int versuch = 1;; ++versuch) {
            const bool ganz = senden();
            QElapsedTimer uhr;
            uhr.start();
            bool verloren = false;
            bool ohneFensterverwaltung = false;
            warten(
                [&] {
                    if (gekommen() || !laeuft()) return true;
                    if ((ohneFensterverwaltung = !m_bildschirm->fensterverwaltungLaeuft())) return true;
                    if (versuch < kTastenVersuche && (!ganz || uhr.elapsed() > m_tastenSchranke))
                        verloren = unberuehrt() && ruhig() && unberuehrt() && !gekommen();
                    return verloren;
                },
                static_cast<int>(std::max<qint64>(0, kSchranke - gesamt.elapsed())));
            if (ohneFensterverwaltung) {
                std::fprintf(stderr,
                             "[echt] %s: the window manager has ended (exit status %d), so no key reaches the program; "
                             "something outside the test ended it\n",
                             qPrintable(was), m_bildschirm->fensterverwaltungEnde());
                return false;
            }
            if (!verloren) {
                const bool da = gekommen();
                if (da && uhr.elapsed() > m_tastenSchranke)
                    std::fprintf(stderr, "[echt] %s: came %.1f s after the keys, past the bound\n", qPrintable(was),
                                 uhr.elapsed() / 1000.0);
                return da;
            }
            ++m_wiederholt;
            std::fprintf(stderr,
                         "[echt] %s: nothing came in %.1f s, the program is idle and shows what it showed before: the "
                         "keys were lost, sent again (%d of %d)\n",
                         qPrintable(was), uhr.elapsed() / 1000.0, versuch + 1, kTastenVersuche);
        }
    }
    // The way through the menus of menue, key by key, each a step of its own that waits for the menu its key opens
    // (the last: for the menus to close); false where the menus closed before the last key, or a key was not answered.
    // vorher: the windows open before the menu.
    bool menueWeg(const QString& id, const QStringList& keys, const QStringList& vorher) {
        for (qsizetype i = 0; i < keys.size(); ++i) {
            // Before its key, the menus of the keys before it are open: the key goes to the last of them.
            if (menues().size() != i) return false;
            const bool letzte = i + 1 == keys.size();
            const bool beantwortet = schritt(
                QStringLiteral("the key %1 of the menu %2").arg(keys[i], keys.join(QStringLiteral(", "))),
                [&] {
                    if (i == 0) xdo({QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
                    taste(keys[i]);
                    return true;
                },
                // Answered: its menu opened (or, the last, the menus closed), or a menu closed on the key.
                [&] {
                    const qsizetype n = menues().size();
                    return letzte ? n == 0 : n != i;
                },
                [&] { return menues().size() == i && offeneFenster() == vorher; });
            if (!beantwortet || (!letzte && menues().size() <= i)) return false;
        }
        return true;
    }
    // Presses the keys (one xdotool key name, or several one after the other parted by blanks) for the window that
    // has the keyboard; the harness's own test may have them lost (tasteVerlieren).
    void taste(const QString& keys) {
        for (qsizetype i = 0; i < m_verlieren.size(); ++i) {
            if (m_verlieren[i].first != keys) continue;
            const bool menueZu = m_verlieren.takeAt(i).second;
            std::fprintf(stderr, "[echt] the key %s is lost%s\n", qPrintable(keys),
                         menueZu ? " (the menus close in its place)" : "");
            // Escape closes one menu each, and once more leaves the menu bar.
            if (menueZu)
                for (qsizetype n = menues().size(); n >= 0; --n)
                    xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Escape")});
            return;
        }
        xdo(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} + keys.split(QLatin1Char(' ')));
    }
    // The program is idle: for a second, it and the processes it started (the browser engine's) take at most
    // kRuhigProzent of one processor, none of them starts or ends, and in at most two of ten looks one of their threads
    // runs or waits for the processor or the disk (a program starved by the machine's load waits, but is not idle).
    bool ruhig() const {
        const Prozesse vorher = prozesse();
        Prozesse nachher;
        int laufend = 0;
        for (int blick = 0; blick < 10; ++blick) {
            QThread::msleep(100);
            nachher = prozesse();
            if (nachher.laufend) ++laufend;
        }
        QList<qint64> a = vorher.zeit.keys(), b = nachher.zeit.keys();
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        if (a.isEmpty() || a != b || laufend > 2) return false;
        qint64 ticks = 0;
        for (const qint64 p : a) ticks += nachher.zeit.value(p) - vorher.zeit.value(p);
        return ticks * 100 <= kRuhigProzent * sysconf(_SC_CLK_TCK);
    }
    // The program and every process below it as /proc tells them: each one's processor time so far (user and system,
    // in clock ticks), and whether a thread of theirs runs or waits for the processor or the disk (state R or D). Empty
    // when the program is gone.
    struct Prozesse {
        QHash<qint64, qint64> zeit;
        bool laufend = false;
    };
    Prozesse prozesse() const {
        QHash<qint64, qint64> eltern, zeit;
        const QStringList nummern = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& n : nummern) {
            bool zahl = false;
            const qint64 p = n.toLongLong(&zahl);
            if (!zahl) continue;
            const QList<QByteArray> feld = statFelder(QStringLiteral("/proc/%1/stat").arg(p));
            if (feld.size() < 13) continue;
            eltern.insert(p, feld[1].toLongLong());
            zeit.insert(p, feld[11].toLongLong() + feld[12].toLongLong());
        }
        Prozesse baum;
        const qint64 wurzel = pid();
        for (auto it = zeit.cbegin(); it != zeit.cend(); ++it) {
            // Below the program: its chain of parents reaches it (one whose parent is gone hangs from 1 or 0).
            bool unten = false;
            for (qint64 p = it.key(), schritte = 0; p > 1 && schritte < 64 && !unten; ++schritte) {
                unten = p == wurzel;
                p = eltern.value(p, 0);
            }
            if (!unten) continue;
            baum.zeit.insert(it.key(), it.value());
            const QString aufgaben = QStringLiteral("/proc/%1/task").arg(it.key());
            for (const QString& t : QDir(aufgaben).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                const QList<QByteArray> feld = statFelder(aufgaben + QLatin1Char('/') + t + QStringLiteral("/stat"));
                if (!feld.isEmpty() && (feld[0] == "R" || feld[0] == "D")) baum.laufend = true;
            }
        }
        return baum;
    }
    // The fields of a stat file of /proc from the third on (state, ppid, ...; utime and stime are the 14th and 15th):
    // "pid (name) state ppid ...", whose name may hold blanks and brackets, so the fields are counted after its last
    // ')'. Empty when it cannot be read (the process ended).
    static QList<QByteArray> statFelder(const QString& datei) {
        QFile f(datei);
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QByteArray stat = f.readAll();
        const qsizetype zu = stat.lastIndexOf(')');
        if (zu < 0 || zu + 2 >= stat.size()) return {};
        return stat.mid(zu + 2).split(' ');
    }

    // The window's place and size without its frame (xdotool's getwindowgeometry).
    QRect geometrie(const QString& id) const {
        static const QRegularExpression feld(QStringLiteral("^(X|Y|WIDTH|HEIGHT)=(-?\\d+)"),
                                             QRegularExpression::MultilineOption);
        QRect g;
        for (auto it = feld.globalMatch(xdo({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id}));
             it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const int wert = m.captured(2).toInt();
            const QString name = m.captured(1);
            if (name == QLatin1String("X"))
                g.moveLeft(wert);
            else if (name == QLatin1String("Y"))
                g.moveTop(wert);
            else if (name == QLatin1String("WIDTH"))
                g.setWidth(wert);
            else
                g.setHeight(wert);
        }
        return g;
    }
    QStringList sichtbare(const QString& titel) const {
        return xdo({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--pid"), QString::number(pid()), QStringLiteral("--name"), titel})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // A program on the program's display; its standard output, empty when it failed.
    QString werkzeug(const QString& programm, const QStringList& args) const {
        QProcess x;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        x.setProcessEnvironment(env);
        x.start(programm, args);
        if (!x.waitForFinished(60000) || x.exitStatus() != QProcess::NormalExit || x.exitCode() != 0) return QString();
        return QString::fromLocal8Bit(x.readAllStandardOutput()).trimmed();
    }
    // What a window of the program is: a menu (or another popup) is placed by the program itself, past the window
    // manager (override-redirect), a window or a dialog is not; Weg when it is hidden or gone meanwhile (a closed
    // menu's window stays, unmapped).
    enum class Art { Fenster, Menue, Weg };
    Art art(const QString& id) const {
        const QString info = werkzeug(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
        if (!info.contains(QLatin1String("Map State: IsViewable"))) return Art::Weg;
        return info.contains(QLatin1String("Override Redirect State: yes")) ? Art::Menue : Art::Fenster;
    }

    const Bildschirm* m_bildschirm;
    QString m_display, m_root;
    QProcess m_p;
    QByteArray m_ausgabe;
    int m_wiederholt = 0;
    int m_tastenSchranke = kTastenSchranke;
    QList<QPair<QString, bool>> m_verlieren;  // keys the harness's own test has lost, and how
};

// The real program in a window system of its own, in a root folder of the test's own.
class EchtesProgramm : public ::testing::Test {
protected:
    void SetUp() override {
        const QString fehlt = fehlendesWerkzeug();
        if (!fehlt.isEmpty()) GTEST_SKIP() << fehlt.toStdString() << " is not installed";
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(bildschirm.starten());
    }
    void TearDown() override { programm.reset(); }

    void starten(const QProcessEnvironment& umgebung = {}) {
        programm = std::make_unique<Programm>(bildschirm, root.path(), QStringLiteral("PC-E"), umgebung);
    }

    // The program ended with exit status 0 and left nothing of the run behind.
    void sauberBeendet() {
        const int rc = programm->ende();
        EXPECT_EQ(rc, 0) << programm->ausgabe().right(3000).toStdString();
        EXPECT_TRUE(programm->tempOrdnerWeg());
    }

    QTemporaryDir root;
    Bildschirm bildschirm;
    std::unique_ptr<Programm> programm;
};

// A school of `Schueler` pupils, made once for the test suite, whose database each test copies into its own root; the
// program is started on it and its main window (haupt) is up.
template <int Schueler> class EchteSchule : public EchtesProgramm {
protected:
    static void SetUpTestSuite() {
        s_schule = new QTemporaryDir;
        gDBPfad = s_schule->path();
        berichtsschule::Schule_Anlegen(mdlAllgemein::Datenbankdatei(), Schueler);
        gDBPfad.clear();
    }
    static void TearDownTestSuite() {
        delete s_schule;
        s_schule = nullptr;
    }

    void SetUp() override {
        EchtesProgramm::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(QFile::copy(s_schule->filePath(QStringLiteral("KORVIS_Daten.mdb")), datei()));
        starten();
        haupt = programm->neuesFenster(QStringLiteral("^Velmora$"));
        ASSERT_FALSE(haupt.isEmpty()) << "no main window";
    }

    QString datei() const { return root.filePath(QStringLiteral("KORVIS_Daten.mdb")); }

    QString haupt;
    static inline QTemporaryDir* s_schule = nullptr;
};

}  // namespace echt

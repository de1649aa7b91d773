#include "reports/Druckfassung.h"

#include "reports/mdlAnzeigeWEB_Browser.h"

#include <algorithm>

namespace Druckfassung {

namespace {

// Text for the print copy: escaped, every character beyond ASCII as a character reference, so that it
// stands in the file's code page whatever it holds.
QByteArray druckText(const QString& text) {
    QByteArray out;
    for (const char32_t cp : mdlAnzeigeWEB_Browser::Html_Text(text).toUcs4()) {
        if (cp < 0x80)
            out += static_cast<char>(cp);
        else
            out += "&#" + QByteArray::number(static_cast<quint32>(cp)) + ';';
    }
    return out;
}

QByteArray zoll(double z) { return QByteArray::number(z, 'f', 3) + "in"; }

// The report's head holds its rules twice, for the screen and for print. In the copy the print rules
// apply to every medium and the screen rules to none, so that the hidden page measures the layout that
// is printed.
void nurDruckregeln(QByteArray& html, qsizetype kopfEnde) {
    const QByteArray bildschirm = "@media screen {", druck = "@media print {";
    const QByteArray nie = "@media not all {", immer = "@media all {";
    for (qsizetype i = html.indexOf(bildschirm); i >= 0 && i < kopfEnde; i = html.indexOf(bildschirm, i)) {
        html.replace(i, bildschirm.size(), nie);
        kopfEnde += nie.size() - bildschirm.size();
    }
    for (qsizetype i = html.indexOf(druck); i >= 0 && i < kopfEnde; i = html.indexOf(druck, i)) {
        html.replace(i, druck.size(), immer);
        kopfEnde += immer.size() - druck.size();
    }
}

QByteArray stilRegeln(const QByteArray& kopfHoehe, const QByteArray& fussHoehe, const QByteArray& schriftName) {
    return "<style type=\"text/css\">\r\n"
           "TABLE.velmora_seite {width: 100%; border-collapse: collapse; border: 0; margin: 0; padding: 0;}\r\n"
           "TABLE.velmora_seite > THEAD > TR > TD, TABLE.velmora_seite > TBODY > TR > TD, "
           "TABLE.velmora_seite > TFOOT > TR > TD {padding: 0; border: 0; vertical-align: top;}\r\n"
           "TABLE.velmora_seite > THEAD > TR > TD {height: " +
           kopfHoehe +
           ";}\r\n"
           "TABLE.velmora_seite > TFOOT > TR > TD {height: " +
           fussHoehe +
           ";}\r\n"
           "#velmora_kopf, #velmora_fuss {position: fixed; z-index: 10; left: 0; right: 0; margin: 0; padding: 0; "
           "overflow: hidden; white-space: nowrap; color: #000000; background-color: #ffffff; text-align: left; "
           "font: 9pt \"" +
           schriftName +
           "\", sans-serif;}\r\n"
           "#velmora_kopf {top: 0; height: " +
           kopfHoehe + "; line-height: " + kopfHoehe +
           ";}\r\n"
           "#velmora_fuss {bottom: 0; height: " +
           fussHoehe + "; line-height: " + fussHoehe +
           ";}\r\n"
           // A table row is never split over two pages.
           "#velmora_inhalt TR {break-inside: avoid; page-break-inside: avoid;}\r\n"
           "</style>\r\n";
}

}  // namespace

double Band(double rand) { return std::max(rand / 2, 0.2); }

QByteArray Druckfassung_Erstellen(const QByteArray& html, const QMarginsF& rand, const QString& kopf,
                                  const QString& fuss, const QString& schrift) {
    const QByteArray schriftName = druckText(schrift.isEmpty() ? QStringLiteral("Arial") : schrift);
    const bool mitKopf = !kopf.isEmpty(), mitFuss = !fuss.isEmpty();
    const QByteArray stil = stilRegeln(zoll(Band(rand.top())), zoll(Band(rand.bottom())), schriftName);
    QByteArray rahmenAuf = "<TABLE class=\"velmora_seite\">";
    if (mitKopf) rahmenAuf += "<THEAD><TR><TD></TD></TR></THEAD>";
    if (mitFuss) rahmenAuf += "<TFOOT><TR><TD></TD></TR></TFOOT>";
    rahmenAuf += "<TBODY><TR><TD><div id=\"velmora_inhalt\">\r\n";
    QByteArray rahmenZu = "</div></TD></TR></TBODY></TABLE>\r\n";
    if (mitKopf) rahmenZu += "<div id=\"velmora_kopf\">" + druckText(kopf) + "</div>\r\n";
    if (mitFuss) rahmenZu += "<div id=\"velmora_fuss\">" + druckText(fuss) + "</div>\r\n";

    QByteArray out = html;
    const QByteArray klein = html.toLower();
    const qsizetype kopfEnde = klein.indexOf("</head>");
    const qsizetype rumpf = klein.indexOf("<body>");
    const qsizetype rumpfEnde = klein.lastIndexOf("</body>");
    if (rumpf >= 0 && rumpfEnde > rumpf) {
        out.insert(rumpfEnde, rahmenZu);
        out.insert(rumpf + 6, "\r\n" + rahmenAuf);
    } else {
        // A report without a body (the head alone) still gets its page texts.
        out += "<BODY>\r\n" + rahmenAuf + rahmenZu + "</BODY>\r\n";
    }
    if (kopfEnde >= 0) {
        out.insert(kopfEnde, stil);
        nurDruckregeln(out, kopfEnde);
    } else {
        out.prepend(stil);
    }
    return out;
}

QString Seiten_Einpassen_Skript(double breitePx) {
    // Runs in the hidden page's own script world; the report's page runs no script of its own.
    static const char* const kSkript = R"JS(
(function (breite) {
  // A row that continues the row before it (a pupil's further contacts, the further rows of a group)
  // is printed on the same page. The engine keeps single rows whole but not a run of rows, so the run
  // moves into a table of its own inside one row of its table: that table gets the columns of the
  // outer one (both laid out with the same fixed widths), and the row lines stay single: the outer row
  // draws the run's upper and lower line, the inner rows the lines within. The number of runs.
  function bloeckeZusammenhalten(inhalt) {
    var fortsetzung = /^(Stammdaten11[23]|StammdatenGV[12][23])$/, anzahl = 0;
    Array.prototype.slice.call(inhalt.getElementsByTagName('table')).forEach(function (t) {
      var laeufe = [];
      Array.prototype.forEach.call(t.tBodies, function (b) {
        var lauf = null;
        Array.prototype.forEach.call(b.rows, function (r) {
          if (lauf && fortsetzung.test(r.className)) {
            lauf.push(r);
            return;
          }
          if (lauf && lauf.length > 1) laeufe.push(lauf);
          lauf = [r];
        });
        if (lauf && lauf.length > 1) laeufe.push(lauf);
      });
      if (!laeufe.length) return;
      // Everything is read before anything changes: the column widths of a row, the table's width and line.
      var muster = laeufe[0][0], spalten = 0, breiteT = t.getBoundingClientRect().width;
      var cols = Array.prototype.map.call(muster.cells, function (c) {
        spalten += c.colSpan;
        return '<col span="' + c.colSpan + '" style="width: ' + c.getBoundingClientRect().width + 'px">';
      }).join('');
      var s = getComputedStyle(muster.cells[0]);
      var linie = s.borderLeftWidth + ' ' + s.borderLeftStyle + ' ' + s.borderLeftColor;
      var spaltenAussen = document.createElement('colgroup');
      spaltenAussen.innerHTML = cols;
      t.insertBefore(spaltenAussen, t.firstChild);
      t.style.tableLayout = 'fixed';
      t.style.width = breiteT + 'px';
      // The rows are moved while their bodies are out of the table.
      var rumpfe = Array.prototype.map.call(t.tBodies, function (b) { return {b: b, nach: b.nextSibling}; });
      rumpfe.forEach(function (r) { t.removeChild(r.b); });
      laeufe.forEach(function (lauf) {
        var zeile = document.createElement('tr'), zelle = document.createElement('td');
        var innen = document.createElement('table'), rumpf = document.createElement('tbody');
        zeile.className = 'velmora_block';
        zelle.colSpan = spalten;
        zelle.style.cssText = 'padding: 0; border-left: hidden; border-right: hidden; border-top: ' + linie +
                              '; border-bottom: ' + linie + ';';
        innen.style.cssText = 'width: ' + breiteT + 'px; table-layout: fixed; border-collapse: collapse; margin: 0;';
        innen.innerHTML = '<colgroup>' + cols + '</colgroup>';
        innen.appendChild(rumpf);
        lauf[0].parentNode.insertBefore(zeile, lauf[0]);
        lauf.forEach(function (r) { rumpf.appendChild(r); });
        Array.prototype.forEach.call(lauf[0].cells, function (c) { c.style.borderTop = 'none'; });
        Array.prototype.forEach.call(lauf[lauf.length - 1].cells, function (c) { c.style.borderBottom = 'none'; });
        zelle.appendChild(innen);
        zeile.appendChild(zelle);
        anzahl++;
      });
      rumpfe.reverse().forEach(function (r) { t.insertBefore(r.b, r.nach); });
    });
    return anzahl;
  }

  var body = document.body, inhalt = document.getElementById('velmora_inhalt');
  if (!body || !inhalt) return null;
  var ergebnis = {massstab: 1, schriftPt: 0, kopfZeilen: 0, bloecke: 0};

  // Heading rows that open a table repeat on every page the table runs over.
  var tabellen = Array.prototype.slice.call(inhalt.getElementsByTagName('table'));
  tabellen.forEach(function (t) {
    if (t.tHead || !t.tBodies.length) return;
    var b = t.tBodies[0], kopf = [];
    for (var r = b.firstElementChild; r && r.tagName === 'TR' && /KopfZeile/i.test(r.className);
         r = r.nextElementSibling) kopf.push(r);
    if (!kopf.length || kopf.length === b.rows.length) return;
    var thead = t.createTHead();
    kopf.forEach(function (r) { thead.appendChild(r); });
    ergebnis.kopfZeilen++;
  });

  // Before the width is fitted: the layout of the loaded page gives the column widths, and the fitted
  // width is laid out once, with the runs in place.
  ergebnis.bloecke = bloeckeZusammenhalten(inhalt);

  // The smallest text of the report.
  var kleinste = Infinity, gang = document.createTreeWalker(inhalt, NodeFilter.SHOW_TEXT), letzte = null, n;
  while ((n = gang.nextNode())) {
    var e = n.parentElement;
    if (e === letzte || !/\S/.test(n.data)) continue;
    letzte = e;
    var f = parseFloat(getComputedStyle(e).fontSize);
    if (f > 0 && f < kleinste) kleinste = f;
  }
  var stil = getComputedStyle(body);
  var frei = breite - (parseFloat(stil.marginLeft) || 0) - (parseFloat(stil.marginRight) || 0);
  body.style.width = frei + 'px';
  inhalt.style.width = frei + 'px';
  // scrollWidth counts whole pixels: a content that fits may read up to one pixel wider.
  var massstab = inhalt.scrollWidth <= frei + 1 ? 1 : frei / inhalt.scrollWidth;
  if (massstab < 1) {
    inhalt.style.zoom = massstab;
    inhalt.style.width = (frei / massstab) + 'px';
  }
  ergebnis.massstab = massstab;
  ergebnis.schriftPt = isFinite(kleinste) ? kleinste * 0.75 * massstab : 0;
  return JSON.stringify(ergebnis);
})(%1)
)JS";
    return QString::fromLatin1(kSkript).arg(breitePx, 0, 'f', 3);
}

}  // namespace Druckfassung

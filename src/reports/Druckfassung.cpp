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

// A length of the page texts: the engine shrinks a page wider than the paper as a whole, and the fitting
// script sets --velmora-gegen to the inverse, so that the page texts and their room keep their size on paper.
QByteArray gegen(const QByteArray& laenge) { return "calc(" + laenge + " * var(--velmora-gegen, 1))"; }

QByteArray stilRegeln(const QByteArray& kopfHoehe, const QByteArray& fussHoehe, const QByteArray& schriftName) {
    return "<style type=\"text/css\">\r\n"
           "TABLE.velmora_seite {width: 100%; border-collapse: collapse; border: 0; margin: 0; padding: 0;}\r\n"
           "TABLE.velmora_seite > THEAD > TR > TD, TABLE.velmora_seite > TBODY > TR > TD, "
           "TABLE.velmora_seite > TFOOT > TR > TD {padding: 0; border: 0; vertical-align: top;}\r\n"
           "TABLE.velmora_seite > THEAD > TR > TD {height: " +
           gegen(kopfHoehe) +
           ";}\r\n"
           "TABLE.velmora_seite > TFOOT > TR > TD {height: " +
           gegen(fussHoehe) +
           ";}\r\n"
           "#velmora_kopf, #velmora_fuss {position: fixed; z-index: 10; left: 0; right: 0; margin: 0; padding: 0; "
           "overflow: hidden; white-space: nowrap; color: #000000; background-color: #ffffff; text-align: left; "
           "font-size: " + gegen("9pt") + "; font-family: \"" +
           schriftName +
           "\", sans-serif;}\r\n"
           "#velmora_kopf {top: 0; height: " +
           gegen(kopfHoehe) + "; line-height: " + gegen(kopfHoehe) +
           ";}\r\n"
           "#velmora_fuss {bottom: 0; height: " +
           gegen(fussHoehe) + "; line-height: " + gegen(fussHoehe) +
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
  var zahl = function (s) { return parseFloat(s) || 0; };

  // Headings and totals print no smaller than the rows of their table: a heading or total cell whose
  // text is smaller gets the size of the table's largest data text. A word is never broken inside: a
  // heading wraps between its words (and after a hyphen) and its column takes the width of its longest
  // word; a total keeps its digits together, and a text of the total row that no longer fits its column
  // takes the empty cells before it. Reads only: the cells to change and how much wider the widest table
  // gets (mehr).
  function kopfUndSummeLesen(tabellen) {
    var groesse = {}, plan = {zellen: [], mehr: 0}, mass = document.createElement('canvas').getContext('2d');
    function zeilenGroesse(r) {
      var k = r.className;
      if (!(k in groesse)) {
        var g = 0;
        Array.prototype.forEach.call(r.cells, function (c) {
          if (/\S/.test(c.textContent)) g = Math.max(g, zahl(getComputedStyle(c).fontSize));
        });
        groesse[k] = g;
      }
      return groesse[k];
    }
    function breiteVon(c) {
      var s = getComputedStyle(c);
      return c.getBoundingClientRect().width - zahl(s.paddingLeft) - zahl(s.paddingRight) -
             zahl(s.borderLeftWidth) - zahl(s.borderRightWidth);
    }
    // The width of the longest piece of text that cannot wrap (split after a hyphen when trennen) at
    // size px.
    function wortBreite(c, text, px, trennen) {
      var s = getComputedStyle(c), b = 0;
      mass.font = s.fontStyle + ' ' + s.fontWeight + ' ' + px + 'px ' + s.fontFamily;
      text.split(trennen ? /\s+|(?<=[\p{L}\p{N}.]-)(?=\p{L})/u : /\s+/).forEach(function (w) {
        if (w) b = Math.max(b, mass.measureText(w).width);
      });
      return b;
    }
    var kopfMehr = new Map();
    tabellen.forEach(function (t) {
      var daten = 0, kopf = [], summe = [];
      Array.prototype.forEach.call(t.rows, function (r) {
        if (r.parentNode.tagName === 'THEAD' || /KopfZeile/i.test(r.className)) kopf.push(r);
        else if (/Summe/i.test(r.className)) summe.push(r);
        else daten = Math.max(daten, zeilenGroesse(r));
      });
      if (!daten) return;
      [kopf, summe].forEach(function (zeilen, i) {
        zeilen.forEach(function (r) {
          var mehr = 0;
          Array.prototype.forEach.call(r.cells, function (c, j) {
            var g = zahl(getComputedStyle(c).fontSize), text = c.innerText;
            if (!/\S/.test(text) || !g || g >= daten) return;
            var platz = breiteVon(c), z = {c: c, groesse: daten, kopf: i === 0, leere: []};
            plan.zellen.push(z);
            if (z.kopf) {
              z.breite = platz;
              kopfMehr.set(t, (kopfMehr.get(t) || 0) + Math.max(0, wortBreite(c, text, daten, true) - platz));
              return;
            }
            var fehlt = wortBreite(c, text, daten, false) - platz;
            if (fehlt <= 0) return;
            if (!/\d/.test(text)) {
              for (var k = j - 1, luecke = 0; k >= 0 && luecke < fehlt; k--) {
                var d = r.cells[k];
                if (/\S/.test(d.textContent) || d.rowSpan !== 1) break;
                luecke += d.getBoundingClientRect().width;
                z.leere.push(d);
              }
              if (luecke >= fehlt) return;
              z.leere = [];
            }
            mehr += fehlt;
          });
          plan.mehr = Math.max(plan.mehr, mehr);
        });
      });
    });
    // Columns widened by the headings widen their table by their sum.
    var kopfBreiter = 0;
    kopfMehr.forEach(function (m) { kopfBreiter = Math.max(kopfBreiter, m); });
    plan.mehr += kopfBreiter;
    return plan;
  }

  // The smallest text of the report as printed: headings and totals at the size they get.
  function kleinsteSchrift(plan) {
    var neu = new Map(), groesse = {};
    plan.zellen.forEach(function (z) { neu.set(z.c, z.groesse); });
    var kleinste = Infinity, gang = document.createTreeWalker(inhalt, NodeFilter.SHOW_TEXT), letzte = null, n;
    while ((n = gang.nextNode())) {
      var e = n.parentElement;
      if (e === letzte || !/\S/.test(n.data)) continue;
      letzte = e;
      var zelle = e.closest('td, th'), zeile = e.closest('tr');
      var k = e.tagName + '.' + e.className + '|' + (e.getAttribute('style') || '') + '|' + (zeile ? zeile.className : '');
      if (!(k in groesse)) groesse[k] = zahl(getComputedStyle(e).fontSize);
      var f = groesse[k];
      if (zelle && neu.has(zelle)) f = Math.max(f, neu.get(zelle));
      if (f > 0 && f < kleinste) kleinste = f;
    }
    return kleinste;
  }

  // Writes a cell of the plan into c (the cell itself or a copy of it); with leere, the total takes the
  // empty cells before it.
  function zelleSchreiben(z, c, leere) {
    c.style.fontSize = z.groesse + 'px';
    if (z.kopf) {
      // The column keeps at least its width; the cell's own width would give way in a table that
      // is wider than it asks to be.
      var innen = document.createElement('div');
      innen.style.cssText = 'min-width: ' + z.breite + 'px; overflow-wrap: normal; word-break: normal;';
      while (c.firstChild) innen.appendChild(c.firstChild);
      c.appendChild(innen);
      return;
    }
    c.style.whiteSpace = 'nowrap';
    if (!leere) return;
    z.leere.forEach(function (d) {
      c.colSpan += d.colSpan;
      d.parentNode.removeChild(d);
    });
    if (z.leere.length) c.style.textAlign = 'right';
  }

  function kopfUndSummeSchreiben(plan) {
    plan.zellen.forEach(function (z) { zelleSchreiben(z, z.c, true); });
    return plan.zellen.length;
  }

  // The zoom that fits: zoomed text is not exactly as much narrower, and the printed layout of small
  // text runs up to half a percent wider than the measured one, so the zoomed width is measured once,
  // against a hundredth less. It is measured on a sample laid out alone before the page changes (the
  // report is then laid out only to print it): the widest table's head and totals, as they are printed,
  // and for each column the rows of its longest text and of its longest word.
  function zoomMessen(zoom, weite, links, breiteVorher, plan) {
    var t = null, kante = -Infinity;
    tabellen.forEach(function (x) {
      var r = x.getBoundingClientRect().right;
      if (r > kante) { kante = r; t = x; }
    });
    if (!t) return zoom;
    var neu = new Map(), text = [], wort = [], wahl = new Set();
    plan.zellen.forEach(function (z) { neu.set(z.c, z); });
    Array.prototype.forEach.call(t.rows, function (r) {
      if (r.parentNode.tagName === 'THEAD' || /KopfZeile|Summe/i.test(r.className)) {
        wahl.add(r);
        return;
      }
      for (var j = 0; j < r.cells.length; j++) {
        var s = r.cells[j].textContent, n = s.length;
        if (!text[j] || n > text[j].n) text[j] = {n: n, r: r};
        if (wort[j] && n <= wort[j].n) continue;
        var w = 0;
        s.split(/\s+/).forEach(function (x) { w = Math.max(w, x.length); });
        if (!wort[j] || w > wort[j].n) wort[j] = {n: w, r: r};
      }
    });
    text.concat(wort).forEach(function (e) { if (e) wahl.add(e.r); });
    var kopie = t.cloneNode(false), teile = new Map();
    Array.prototype.forEach.call(t.rows, function (r) {
      if (!wahl.has(r)) return;
      var teil = teile.get(r.parentNode);
      if (!teil) {
        teil = r.parentNode === t ? kopie : kopie.appendChild(r.parentNode.cloneNode(false));
        teile.set(r.parentNode, teil);
      }
      var k = r.cloneNode(true);
      Array.prototype.forEach.call(r.cells, function (c, j) {
        if (neu.has(c)) zelleSchreiben(neu.get(c), k.cells[j], false);
      });
      teil.appendChild(k);
    });
    // The sample unzoomed and zoomed, each in the width it gets: how much wider than its share the
    // zoomed layout is, taken for the whole report.
    var proben = [1, zoom].map(function (f) {
      var probe = document.createElement('div');
      probe.style.cssText = 'position: absolute; left: 0; top: 0; visibility: hidden; zoom: ' + f +
                            '; width: ' + (f < 1 ? weite / f : inhalt.getBoundingClientRect().width) + 'px;';
      probe.appendChild(f < 1 ? kopie.cloneNode(true) : kopie);
      inhalt.appendChild(probe);
      return probe;
    });
    var b1 = proben[0].firstChild.getBoundingClientRect().width;
    var bz = proben[1].firstChild.getBoundingClientRect().width * zoom;
    proben.forEach(function (p) { p.remove(); });
    var mehr = b1 > 0 ? Math.max(1, bz / (b1 * zoom)) : 1;
    var ist = links + Math.max(weite, breiteVorher * zoom * mehr), ziel = breite / grenze * 0.99;
    return ist > ziel ? zoom * ziel / ist : zoom;
  }

  // A row that continues the row before it (a pupil's further contacts, the further rows of a group)
  // is printed on the same page. The engine keeps a single row whole but not a run of rows, so a run
  // becomes one row: each of its cells stacks the cells of the run's rows, one line per row, as high as
  // that row was and with its line between; its lower line is the run's last. Only runs of plain rows
  // (the same number of cells, none spanning, no style of their own) are joined. The cells are taken as
  // text: a script object for every cell of a long report makes the engine's printing far slower.
  // Reads only: the runs, their rows' heights and cells, and the look of a row class's cells.
  function bloeckeLesen(inhalt) {
    var fortsetzung = /^(Stammdaten11[23]|StammdatenGV[12][23])$/, zelleRe = /<td\b([^>]*)>([\s\S]*?)<\/td>/gi;
    var laeufe = [], lauf = null, aussehen = {};
    function zellen(r) {
      var html = r.innerHTML, z = [], m;
      if (/\b(colspan|rowspan|style)\s*=|<table/i.test(html)) return null;
      zelleRe.lastIndex = 0;
      while ((m = zelleRe.exec(html))) z.push({attr: m[1], inhalt: m[2]});
      return z.length ? z : null;
    }
    // The look of the cells of a row class, one style text per column: its spacing, text and
    // background, then its upper line and its lower line.
    function stile(r) {
      if (!(r.className in aussehen))
        aussehen[r.className] = Array.prototype.map.call(r.cells, function (c) {
          var s = getComputedStyle(c);
          return ['padding: ' + s.paddingTop + ' ' + s.paddingRight + ' ' + s.paddingBottom + ' ' +
                  s.paddingLeft + '; text-align: ' + s.textAlign + '; font: ' + s.fontStyle + ' ' +
                  s.fontWeight + ' ' + s.fontSize + ' ' + s.fontFamily + '; line-height: ' + s.lineHeight +
                  '; color: ' + s.color + '; background-color: ' + s.backgroundColor + ';',
                  'border-top: ' + s.borderTopWidth + ' ' + s.borderTopStyle + ' ' + s.borderTopColor + ';',
                  s.borderBottomWidth + ' ' + s.borderBottomStyle + ' ' + s.borderBottomColor];
        });
      return aussehen[r.className];
    }
    function abschliessen() {
      if (lauf && lauf.length > 1) laeufe.push(lauf);
      lauf = null;
    }
    var alle = inhalt.getElementsByTagName('tr');
    for (var i = 0; i < alle.length; i++) {
      var r = alle[i], fort = fortsetzung.test(r.className);
      if (fort && lauf && r.previousElementSibling === lauf[lauf.length - 1].zeile) {
        var z = zellen(r);
        if (z && z.length === lauf[0].zellen.length) {
          lauf.push({zeile: r, zellen: z});
          continue;
        }
      }
      abschliessen();
      var naechste = r.nextElementSibling;
      if (naechste && fortsetzung.test(naechste.className) && r.parentNode.tagName !== 'THEAD') {
        var erste = zellen(r);
        if (erste) lauf = [{zeile: r, zellen: erste}];
      }
    }
    abschliessen();
    laeufe.forEach(function (l) {
      l.forEach(function (e) {
        e.hoehe = e.zeile.getBoundingClientRect().height;
        e.stile = stile(e.zeile);
      });
    });
    return laeufe;
  }

  // Joins the runs read; the number of runs.
  function bloeckeSchreiben(laeufe) {
    laeufe.forEach(function (l) {
      var letzte = l[l.length - 1], html = '';
      l[0].zellen.forEach(function (zelle, j) {
        html += '<td' + zelle.attr + ' style="padding: 0; vertical-align: top; border-bottom: ' +
                letzte.stile[j][2] + ';">';
        l.forEach(function (e, k) {
          html += '<div style="box-sizing: border-box; height: ' + e.hoehe + 'px; ' + e.stile[j][0] +
                  (k > 0 ? e.stile[j][1] : '') + '">' + e.zellen[j].inhalt + '</div>';
        });
        html += '</td>';
      });
      l[0].zeile.innerHTML = html;
      for (var k = 1; k < l.length; k++) l[k].zeile.remove();
    });
    return laeufe.length;
  }

  var body = document.body, inhalt = document.getElementById('velmora_inhalt');
  if (!body || !inhalt) return null;
  var ergebnis = {massstab: 1, schriftPt: 0, kopfZeilen: 0, bloecke: 0, lesbar: 0, zoom: 1};

  // Everything is read from the layout of the loaded page before anything changes: a layout here would
  // be one more of the whole report besides the engine's own. Tables of a fixed width are laid out
  // alike in any width of the page; where a table takes the width of the page, the page first gets
  // the printable width.
  var stil = getComputedStyle(body), grenze = 2 / 3;
  var links = zahl(stil.marginLeft), rechts = zahl(stil.marginRight), frei = breite - links - rechts;
  var tabellen = Array.prototype.slice.call(inhalt.getElementsByTagName('table'));
  var zelle = inhalt.closest('td');
  var fliessend = tabellen.some(function (t) {
    return t.parentElement.closest('td') === zelle &&
           Math.abs(t.getBoundingClientRect().width - t.parentElement.getBoundingClientRect().width) < 1;
  });
  if (fliessend) {
    body.style.width = frei + 'px';
    inhalt.style.width = frei + 'px';
  }
  var lesbar = kopfUndSummeLesen(tabellen), laeufe = bloeckeLesen(inhalt), kleinste = kleinsteSchrift(lesbar);
  var anfang = inhalt.getBoundingClientRect().left, rand = frei;
  tabellen.forEach(function (t) { rand = Math.max(rand, t.getBoundingClientRect().right - anfang); });
  var seite = links + rand + lesbar.mehr;
  // Fractions of a pixel: a content that fits may read up to one pixel wider.
  var massstab = seite <= breite + 1 ? 1 : breite / seite;

  // The width: a page wider than the paper is shrunk by the engine itself as it prints, down to two
  // thirds, at no cost of its own; the body then spans the shrunk page, so that what it centres stands
  // in the middle of the paper. Only a page wider still is zoomed, by what remains. The page texts keep
  // their size on paper: their rules are scaled against the engine's shrinking.
  var schrumpfen = Math.max(massstab, grenze), zoom = massstab / schrumpfen;
  var weite = breite / schrumpfen - links - rechts;
  if (zoom < 1) zoom = zoomMessen(zoom * 0.999, weite, links, seite - links, lesbar);

  // Heading rows that open a table repeat on every page the table runs over.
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
  ergebnis.lesbar = kopfUndSummeSchreiben(lesbar);
  ergebnis.bloecke = bloeckeSchreiben(laeufe);

  body.style.width = weite + 'px';
  inhalt.style.width = weite + 'px';
  if (zoom < 1) {
    inhalt.style.zoom = zoom;
    inhalt.style.width = (weite / zoom) + 'px';
    ergebnis.zoom = zoom;
    massstab = schrumpfen * zoom;
  }
  document.documentElement.style.setProperty('--velmora-gegen', String(1 / schrumpfen));

  // The page is never shown; it is laid out only to be printed. Changed, it would be laid out once
  // more for the screen besides the print, which costs the engine more than the print itself.
  var nurDruck = document.createElement('style');
  nurDruck.textContent = '@media screen { html { display: none; } }';
  (document.head || document.documentElement).appendChild(nurDruck);

  ergebnis.massstab = massstab;
  ergebnis.schriftPt = isFinite(kleinste) ? kleinste * 0.75 * massstab : 0;
  return JSON.stringify(ergebnis);
})(%1)
)JS";
    return QString::fromLatin1(kSkript).arg(breitePx, 0, 'f', 3);
}

}  // namespace Druckfassung

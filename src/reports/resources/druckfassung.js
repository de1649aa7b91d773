// Fits the print copy of a report to the paper (see Druckfassung.h). Run in the hidden page's own script
// world once the copy is loaded; the report's page runs no script of its own. The program calls
//
//     Seiten_Einpassen(breite, klassen)
//
// breite: the printable width in CSS pixels (1/96 in);
// klassen: the row classes of the report writers that the fitting acts on, each a list of names:
//     {kopf: heading rows, summe: total rows, fortsetzung: rows that continue the row before them}.
// The result is a JSON text (see Druckfassung.h); null when the page is no print copy.
//
// Every step takes what it reads as parameters (besides the page itself: its document and computed
// styles) and gives back what it found; only the main function at the end holds the state between the
// steps. The steps that read the layout come before those that change the page, and no step reads the
// layout of the changed page, so that the engine lays the whole report out only twice: once as loaded and
// once to print it.

function zahl(s) {
  return parseFloat(s) || 0;
}

// The row classes as sets: {kopf, summe, fortsetzung}.
function zeilenArten(klassen) {
  return {
    kopf: new Set(klassen.kopf || []),
    summe: new Set(klassen.summe || []),
    fortsetzung: new Set(klassen.fortsetzung || []),
  };
}

// Whether row r has one of the classes of menge.
function hatKlasse(r, menge) {
  var k = r.className;
  if (menge.has(k)) return true;
  return k.indexOf(' ') >= 0 && k.split(/\s+/).some(function (n) { return menge.has(n); });
}

// A heading row: a row of a table's head or a row of a heading class.
function istKopf(r, arten) {
  return r.parentNode.tagName === 'THEAD' || hatKlasse(r, arten.kopf);
}

// ---------------------------------------------------------------------------------------------------------
// Reading the layout as loaded

// Tables of a fixed width are laid out alike in any width of the page; where a table takes the width of
// its box, the page first gets the printable width (frei). Whether it did.
function breiteVorbereiten(body, inhalt, tabellen, frei) {
  var zelle = inhalt.closest('td');
  var fliessend = tabellen.some(function (t) {
    return t.parentElement.closest('td') === zelle &&
           Math.abs(t.getBoundingClientRect().width - t.parentElement.getBoundingClientRect().width) < 1;
  });
  if (fliessend) {
    body.style.width = frei + 'px';
    inhalt.style.width = frei + 'px';
  }
  return fliessend;
}

// The largest text of row r's cells with text; cache keeps it per row class.
function zeilenGroesse(r, cache) {
  var k = r.className;
  if (!(k in cache)) {
    var g = 0;
    Array.prototype.forEach.call(r.cells, function (c) {
      if (/\S/.test(c.textContent)) g = Math.max(g, zahl(getComputedStyle(c).fontSize));
    });
    cache[k] = g;
  }
  return cache[k];
}

// The width of cell c inside its padding and border.
function innenBreite(c) {
  var s = getComputedStyle(c);
  return c.getBoundingClientRect().width - zahl(s.paddingLeft) - zahl(s.paddingRight) -
         zahl(s.borderLeftWidth) - zahl(s.borderRightWidth);
}

// The width of the longest piece of text that cannot wrap in cell c's font at size px (split after a
// hyphen when trennen); mass is a canvas context that measures.
function wortBreite(mass, c, text, px, trennen) {
  var s = getComputedStyle(c), b = 0;
  mass.font = s.fontStyle + ' ' + s.fontWeight + ' ' + px + 'px ' + s.fontFamily;
  text.split(trennen ? /\s+|(?<=[\p{L}\p{N}.]-)(?=\p{L})/u : /\s+/).forEach(function (w) {
    if (w) b = Math.max(b, mass.measureText(w).width);
  });
  return b;
}

// A total whose text no longer fits its column takes the empty cells before it in row r (the cell's
// index j), as far as they make room for fehlt more pixels: the cells taken, none when they do not.
function leereDavor(r, j, fehlt) {
  var leere = [], luecke = 0;
  for (var k = j - 1; k >= 0 && luecke < fehlt; k--) {
    var d = r.cells[k];
    if (/\S/.test(d.textContent) || d.rowSpan !== 1) break;
    luecke += d.getBoundingClientRect().width;
    leere.push(d);
  }
  return luecke >= fehlt ? leere : [];
}

// Headings and totals print no smaller than the rows of their table: a heading or total cell whose text
// is smaller gets the size of the table's largest data text. A word is never broken inside: a heading
// wraps between its words (and after a hyphen) and its column takes the width of its longest word; a
// total keeps its digits together, and a text of the total row that no longer fits its column takes the
// empty cells before it. In a table of fixed columns (feste, see spaltenLesen) the column of such a cell
// is widened by what it needs more. Reads only: the plan {zellen: the cells to change, mehr: how much wider
// the widest other table gets}.
function kopfUndSummeLesen(tabellen, arten, feste) {
  var groesse = {}, plan = {zellen: [], mehr: 0}, mass = document.createElement('canvas').getContext('2d');
  var kopfBreiter = 0;
  tabellen.forEach(function (t) {
    var daten = 0, kopf = [], summe = [], fest = feste.get(t);
    Array.prototype.forEach.call(t.rows, function (r) {
      if (istKopf(r, arten)) kopf.push(r);
      else if (hatKlasse(r, arten.summe)) summe.push(r);
      else daten = Math.max(daten, zeilenGroesse(r, groesse));
    });
    if (!daten) return;
    var kopfMehr = 0;
    // A column of a fixed table needs w more.
    function breiter(spalte, w) {
      if (w > 0) fest.mehr[spalte] = Math.max(fest.mehr[spalte], w);
    }
    [kopf, summe].forEach(function (zeilen, i) {
      zeilen.forEach(function (r) {
        var mehr = 0, spalte = 0;
        Array.prototype.forEach.call(r.cells, function (c, j) {
          var s = spalte;
          spalte += c.colSpan;
          var g = zahl(getComputedStyle(c).fontSize), text = c.innerText;
          if (!/\S/.test(text) || !g || g >= daten) return;
          var platz = innenBreite(c), z = {c: c, groesse: daten, kopf: i === 0, leere: []};
          plan.zellen.push(z);
          if (z.kopf) {
            z.breite = platz;
            var w = Math.max(0, wortBreite(mass, c, text, daten, true) - platz);
            if (fest) breiter(s, w);
            else kopfMehr += w;
            return;
          }
          var fehlt = wortBreite(mass, c, text, daten, false) - platz;
          if (fehlt <= 0) return;
          if (!/\d/.test(text)) {
            z.leere = leereDavor(r, j, fehlt);
            if (z.leere.length) return;
          }
          if (fest) breiter(s, fehlt);
          else mehr += fehlt;
        });
        plan.mehr = Math.max(plan.mehr, mehr);
      });
    });
    // Columns widened by the headings widen their table by their sum.
    kopfBreiter = Math.max(kopfBreiter, kopfMehr);
  });
  plan.mehr += kopfBreiter;
  return plan;
}

// The smallest text of the report (below inhalt) as printed: headings and totals at the size the plan
// gives them.
function kleinsteSchrift(inhalt, plan) {
  var neu = new Map(), groesse = {};
  plan.zellen.forEach(function (z) { neu.set(z.c, z.groesse); });
  var kleinste = Infinity, gang = document.createTreeWalker(inhalt, NodeFilter.SHOW_TEXT), letzte = null, n;
  while ((n = gang.nextNode())) {
    var e = n.parentElement;
    if (e === letzte || !/\S/.test(n.data)) continue;
    letzte = e;
    var zelle = e.tagName === 'TD' || e.tagName === 'TH' ? e : e.closest('td, th');
    var zeile = zelle === e ? e.parentElement : e.closest('tr');
    var k = e.tagName + '.' + e.className + '|' + (e.getAttribute('style') || '') + '|' + (zeile ? zeile.className : '');
    if (!(k in groesse)) groesse[k] = zahl(getComputedStyle(e).fontSize);
    var f = groesse[k];
    if (zelle && neu.has(zelle)) f = Math.max(f, neu.get(zelle));
    if (f > 0 && f < kleinste) kleinste = f;
  }
  return kleinste;
}

// A row that continues the row before it (a pupil's further contacts, the further rows of a group) is
// printed on the same page. The engine keeps a single row whole but not a run of rows, so a run becomes
// one row that holds the run's rows in a table of its own (bloeckeSchreiben). Reads only: the runs, each a
// list of rows.
function bloeckeLesen(inhalt, arten) {
  var laeufe = [], lauf = null;
  var alle = inhalt.getElementsByTagName('tr');
  for (var i = 0; i < alle.length; i++) {
    var r = alle[i];
    if (lauf && hatKlasse(r, arten.fortsetzung) && r.previousElementSibling === lauf[lauf.length - 1]) {
      lauf.push(r);
      continue;
    }
    if (lauf && lauf.length > 1) laeufe.push(lauf);
    lauf = null;
    var naechste = r.nextElementSibling;
    if (naechste && hatKlasse(naechste, arten.fortsetzung) && r.parentNode.tagName !== 'THEAD') lauf = [r];
  }
  if (lauf && lauf.length > 1) laeufe.push(lauf);
  return laeufe;
}

// The columns of table t as laid out: {breiten: the width of each, from its left edge to the next column's,
// mehr: what each needs more (kopfUndSummeLesen)}; null when no row has a cell of its own in every column
// (a row of the most cells, none spanning), or the table sets its columns itself.
function spaltenLesen(t) {
  if (t.getElementsByTagName('col').length) return null;
  var zeilen = t.rows, n = 0, voll = null;
  for (var i = 0; i < zeilen.length; i++) n = Math.max(n, zeilen[i].cells.length);
  for (var k = 0; k < zeilen.length && !voll; k++) {
    var r = zeilen[k];
    if (r.cells.length === n && spaltenZahl(r) === n) voll = r;
  }
  if (!voll) return null;
  var kanten = Array.prototype.map.call(voll.cells, function (c) { return c.getBoundingClientRect().left; });
  kanten.push(voll.cells[n - 1].getBoundingClientRect().right);
  var breiten = [], mehr = [];
  for (var j = 0; j < n; j++) {
    breiten.push(kanten[j + 1] - kanten[j]);
    mehr.push(0);
  }
  return {breiten: breiten, mehr: mehr};
}

// The columns row r fills; 0 when a cell of it spans rows.
function spaltenZahl(r) {
  var n = 0;
  for (var j = 0; j < r.cells.length; j++) {
    if (r.cells[j].rowSpan !== 1) return 0;
    n += r.cells[j].colSpan;
  }
  return n;
}

// Whether row r fills the n columns of its table, a cell each: n cells, none spanning. (Read from the
// markup: a cell's span read from the page costs as much as the rest of the fitting.)
function fuellt(r, n) {
  return r.cells.length === n && !r.querySelector('td[colspan], td[rowspan], th[colspan], th[rowspan]');
}

// The tables whose runs are joined get fixed columns, as wide as laid out now (plus what their headings
// and totals need more): the table of each joined run has the same columns, so its rows stand in the
// columns of the rows around it, and each row of a run is as high as the engine makes it when it prints.
// Only runs whose rows fill every column of their table are joined. Reads only: the tables (Map of table
// to its columns, spaltenLesen) and the runs to join.
function festeSpalten(laeufe) {
  var feste = new Map(), ohne = new Set(), bleiben = [];
  laeufe.forEach(function (l) {
    var t = l[0].parentNode.parentNode;
    if (ohne.has(t)) return;
    if (!feste.has(t)) {
      var s = spaltenLesen(t);
      if (!s) {
        ohne.add(t);
        return;
      }
      feste.set(t, s);
    }
    var n = feste.get(t).breiten.length;
    if (l.every(function (r) { return fuellt(r, n); })) bleiben.push(l);
  });
  return {feste: feste, laeufe: bleiben};
}

// The lines of the first and the last row of a run that bound it: the upper line of the first row's first
// cell, the lower line of the last row's; aussehen keeps them per row class.
function blockRand(l, aussehen) {
  function linie(r, seite) {
    var k = r.className + '|' + seite;
    if (!(k in aussehen)) {
      var s = getComputedStyle(r.cells[0]);
      aussehen[k] = s['border' + seite + 'Width'] + ' ' + s['border' + seite + 'Style'] + ' ' +
                    s['border' + seite + 'Color'];
    }
    return aussehen[k];
  }
  return {oben: linie(l[0], 'Top'), unten: linie(l[l.length - 1], 'Bottom')};
}

// What follows the report's last ink prints nothing, yet the engine gives a page to whatever room it takes:
// an empty block with its margins (the text after a list left empty), a line break after the last table, the
// margin below the last table or a page break after it. Where the last ink stands at the foot of a page, that
// room, with the page texts' room below it, made a page of its own that held nothing. The tail goes.

// Elements that only hold text; one of them prints nothing when it holds no text and no other element, and
// draws no line and no background of its own.
var TEXT_BEHAELTER = new Set(['DIV', 'P', 'SPAN', 'FONT', 'B', 'I', 'U', 'S', 'STRIKE', 'EM', 'STRONG', 'SMALL',
  'BIG', 'SUB', 'SUP', 'A', 'CENTER', 'PRE', 'BLOCKQUOTE', 'H1', 'H2', 'H3', 'H4', 'H5', 'H6', 'BR', 'WBR']);

function zeichnetNichts(e) {
  if (!TEXT_BEHAELTER.has(e.tagName)) return false;
  for (var n = e.firstChild; n; n = n.nextSibling) {
    if (n.nodeType === Node.TEXT_NODE && /\S/.test(n.data)) return false;
    if (n.nodeType === Node.ELEMENT_NODE && !zeichnetNichts(n)) return false;
  }
  var s = getComputedStyle(e);
  var linie = ['Top', 'Right', 'Bottom', 'Left'].some(function (seite) {
    var art = s['border' + seite + 'Style'];
    return zahl(s['border' + seite + 'Width']) > 0 && art !== 'none' && art !== 'hidden';
  });
  return !linie && s.backgroundImage === 'none' && /^(transparent|rgba\(.*,\s*0\))$/.test(s.backgroundColor);
}

// The tail of the report (below inhalt), from the end back to its last ink: {weg: the nodes after the last
// ink that print nothing, kette: the elements that hold the last ink, from the outside in}. Reads only.
function schlussLesen(inhalt) {
  var weg = [], kette = [], knoten = inhalt;
  while (knoten) {
    var innen = null;
    for (var n = knoten.lastChild; n; n = n.previousSibling) {
      if (n.nodeType === Node.TEXT_NODE) {
        if (/\S/.test(n.data)) return {weg: weg, kette: kette};
        weg.push(n);
      } else if (n.nodeType === Node.ELEMENT_NODE) {
        if (!zeichnetNichts(n)) {
          innen = n;
          break;
        }
        weg.push(n);
      }
    }
    if (innen) kette.push(innen);
    knoten = innen;
  }
  return {weg: weg, kette: kette};
}

// The tail goes: the nodes that print nothing, and the margin below and the page break after each element
// that holds the last ink.
function schlussSchreiben(schluss) {
  schluss.weg.forEach(function (n) { n.remove(); });
  schluss.kette.forEach(function (e) {
    e.style.marginBottom = '0';
    e.style.breakAfter = 'auto';
    e.style.pageBreakAfter = 'auto';
  });
}

// ---------------------------------------------------------------------------------------------------------
// The scale

// How the report meets the paper: the width it needs (links + its widest table + what the headings and
// totals add; a table of fixed columns adds what its columns need more) against the printable width breite. A page wider than the paper is shrunk by the engine
// itself as it prints, down to grenze, at no cost of its own; only a page wider still is zoomed, by what
// remains. {massstab, schrumpfen, zoom, weite: the width of the content in the shrunk page, seite: the
// width the report needs}.
function massstabRechnen(breite, grenze, rand, inhalt, tabellen, plan, feste) {
  var anfang = inhalt.getBoundingClientRect().left, rechts = rand.frei;
  tabellen.forEach(function (t) {
    var f = feste.get(t), mehr = 0;
    if (f) f.mehr.forEach(function (m) { mehr += m; });
    rechts = Math.max(rechts, t.getBoundingClientRect().right - anfang + mehr);
  });
  var seite = rand.links + rechts + plan.mehr;
  // Fractions of a pixel: a content that fits may read up to one pixel wider.
  var massstab = seite <= breite + 1 ? 1 : breite / seite;
  var schrumpfen = Math.max(massstab, grenze);
  return {massstab: massstab, schrumpfen: schrumpfen, zoom: massstab / schrumpfen, seite: seite,
          weite: breite / schrumpfen - rand.links - rand.rechts};
}

// The rows of table t that decide its width: its head and totals, and for each column the rows of its
// longest text and of its longest word.
function probeZeilen(t, arten) {
  var text = [], wort = [], wahl = new Set();
  Array.prototype.forEach.call(t.rows, function (r) {
    if (istKopf(r, arten) || hatKlasse(r, arten.summe)) {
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
  return wahl;
}

// A copy of table t with only the rows of wahl, its heading and total cells as the plan prints them.
function probeTabelle(t, wahl, plan) {
  var neu = new Map(), kopie = t.cloneNode(false), teile = new Map();
  plan.zellen.forEach(function (z) { neu.set(z.c, z); });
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
  return kopie;
}

// The zoom that fits: zoomed text is not exactly as much narrower, and the printed layout of small text
// runs up to half a percent wider than the measured one, so the zoomed width is measured once, against a
// hundredth less. It is measured on a sample of the widest table laid out alone before the page changes
// (the report is then laid out only in its final form): unzoomed and zoomed, each in the width it gets;
// how much wider than its share the zoomed layout is counts for the whole report. A widest table of fixed
// columns needs no sample: its columns keep their share.
function zoomMessen(zoom, inhalt, tabellen, arten, plan, mass, breite, grenze, links, feste) {
  var t = null, kante = -Infinity;
  tabellen.forEach(function (x) {
    var r = x.getBoundingClientRect().right;
    if (r > kante) { kante = r; t = x; }
  });
  if (!t) return zoom;
  var mehr = feste.has(t) ? 1 : zoomMehr(zoom, inhalt, t, arten, plan, mass);
  var ist = links + Math.max(mass.weite, (mass.seite - links) * zoom * mehr), ziel = breite / grenze * 0.99;
  return ist > ziel ? zoom * ziel / ist : zoom;
}

// How much wider than its share table t is laid out zoomed, from a sample of its rows (probeZeilen).
function zoomMehr(zoom, inhalt, t, arten, plan, mass) {
  var kopie = probeTabelle(t, probeZeilen(t, arten), plan);
  var proben = [1, zoom].map(function (f) {
    var probe = document.createElement('div');
    probe.style.cssText = 'position: absolute; left: 0; top: 0; visibility: hidden; zoom: ' + f +
                          '; width: ' + (f < 1 ? mass.weite / f : inhalt.getBoundingClientRect().width) + 'px;';
    probe.appendChild(f < 1 ? kopie.cloneNode(true) : kopie);
    inhalt.appendChild(probe);
    return probe;
  });
  var b1 = proben[0].firstChild.getBoundingClientRect().width;
  var bz = proben[1].firstChild.getBoundingClientRect().width * zoom;
  proben.forEach(function (p) { p.remove(); });
  return b1 > 0 ? Math.max(1, bz / (b1 * zoom)) : 1;
}

// ---------------------------------------------------------------------------------------------------------
// Changing the page

// Heading rows that open a table repeat on every page the table runs over: they move into the table's
// head. The number of tables given a head.
function kopfZeilenVerschieben(tabellen, arten) {
  var anzahl = 0;
  tabellen.forEach(function (t) {
    if (t.tHead || !t.tBodies.length) return;
    var b = t.tBodies[0], kopf = [];
    for (var r = b.firstElementChild; r && r.tagName === 'TR' && hatKlasse(r, arten.kopf); r = r.nextElementSibling)
      kopf.push(r);
    if (!kopf.length || kopf.length === b.rows.length) return;
    var thead = t.createTHead();
    kopf.forEach(function (r) { thead.appendChild(r); });
    anzahl++;
  });
  return anzahl;
}

// Writes a cell of the plan into c (the cell itself or a copy of it); with leere, the total takes the
// empty cells before it.
function zelleSchreiben(z, c, leere) {
  c.style.fontSize = z.groesse + 'px';
  if (z.kopf) {
    // The column keeps at least its width; the cell's own width would give way in a table that is
    // wider than it asks to be.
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

// The heading and total cells of the plan at their printed size; their number.
function kopfUndSummeSchreiben(plan) {
  plan.zellen.forEach(function (z) { zelleSchreiben(z, z.c, true); });
  return plan.zellen.length;
}

// The content in its printed width: the body spans the shrunk page (so that what it centres stands in the
// middle of the paper), a zoom applies to the content. The page texts keep their size on paper: their
// rules are scaled against the engine's shrinking.
function breiteSetzen(body, inhalt, mass, zoom) {
  body.style.width = mass.weite + 'px';
  inhalt.style.width = mass.weite + 'px';
  if (zoom < 1) {
    inhalt.style.zoom = zoom;
    inhalt.style.width = (mass.weite / zoom) + 'px';
  }
  document.documentElement.style.setProperty('--velmora-gegen', String(1 / mass.schrumpfen));
}

// The tables of fixed columns (festeSpalten) as the engine lays them out from here: each column as wide as
// it was laid out plus what it needs more. Each column's width is its own rule in every table that has
// them (spaltenRegeln), so the tables of the joined runs share them.
function spaltenSetzen(feste) {
  var regeln = [], nr = 0;
  feste.forEach(function (f, t) {
    var klasse = 'velmora_spalten' + (++nr), summe = 0, gruppe = document.createElement('colgroup');
    f.breiten.forEach(function (b, j) {
      var w = b + f.mehr[j];
      summe += w;
      regeln.push('#velmora_inhalt TABLE.' + klasse + ' > COLGROUP > COL:nth-child(' + (j + 1) + ') {width: ' + w + 'px;}');
      gruppe.appendChild(document.createElement('col'));
    });
    regeln.push('#velmora_inhalt TABLE.' + klasse + ' {table-layout: fixed; width: ' + summe + 'px;}');
    f.klasse = klasse;
    f.gruppe = gruppe;
    t.classList.add(klasse);
    t.insertBefore(gruppe.cloneNode(true), t.firstChild);
  });
  return regeln;
}

// Joins the runs: the run's rows move into a table of their own with the columns of theirs, which stands
// in one row of the table, in a cell across all columns with no lines of its own at its sides; its upper
// and lower lines are those of the run's first and last row, the run's table draws the lines between its
// rows. The engine sizes every row of it as in the table. The number of runs joined.
function bloeckeSchreiben(laeufe, feste) {
  var aussehen = {};
  laeufe.forEach(function (l) {
    var f = feste.get(l[0].parentNode.parentNode), rand = blockRand(l, aussehen);
    var zeile = document.createElement('tr'), zelle = document.createElement('td');
    var tabelle = document.createElement('table'), rumpf = document.createElement('tbody');
    zelle.className = 'velmora_block';
    zelle.colSpan = f.breiten.length;
    zelle.style.borderTop = rand.oben;
    zelle.style.borderBottom = rand.unten;
    tabelle.className = 'velmora_block ' + f.klasse;
    tabelle.appendChild(f.gruppe.cloneNode(true));
    tabelle.appendChild(rumpf);
    l[0].parentNode.insertBefore(zeile, l[0]);
    l.forEach(function (r) { rumpf.appendChild(r); });
    zelle.appendChild(tabelle);
    zeile.appendChild(zelle);
  });
  return laeufe.length;
}

// The rules of the joined runs: the cell that holds a run's table takes no room and draws no line at its
// sides (the run's table draws them where the other rows have theirs); the lines above and below the run
// are the cell's, not its table's. The run's rows keep the print rules of their class, their text placed
// in each row as in the rows around them.
function blockRegeln() {
  return ['#velmora_inhalt TD.velmora_block {padding: 0; border-left-width: 0; border-right-width: 0;}',
          '#velmora_inhalt TABLE.velmora_block {border-collapse: collapse; margin: 0;}',
          '#velmora_inhalt TABLE.velmora_block > TBODY > TR:first-child > TD {border-top-width: 0;}',
          '#velmora_inhalt TABLE.velmora_block > TBODY > TR:last-child > TD {border-bottom-width: 0;}'];
}

// The line height of the report's text as its font gives it (line-height normal), in multiples of the font
// size: measured on two lines of a large size in the page's font, where the engine's rounding to whole pixels
// does not count. Reads the layout (a small block laid out alone).
function zeilenHoeheLesen(inhalt) {
  var probe = document.createElement('div');
  probe.style.cssText = 'position: absolute; left: 0; top: 0; visibility: hidden; font-size: 100px; ' +
                        'line-height: normal; white-space: nowrap;';
  probe.appendChild(document.createTextNode('H'));
  probe.appendChild(document.createElement('br'));
  probe.appendChild(document.createTextNode('H'));
  inhalt.appendChild(probe);
  var h = probe.getBoundingClientRect().height / 200;
  probe.remove();
  return h > 0.5 && h < 3 ? h : 0;
}

// The room between a cell's text and its table lines in a zoomed page. Zoomed, the engine lays the text out
// in a smaller font and rounds to whole pixels of that size the font's ascent and descent (a line then is up
// to a pixel shorter than the font's own line height, and letters that reach the descent, as the descenders
// of Liberation Sans do, run out of it) and a cell's padding (the print rules' one pixel above and below the
// text becomes none): the text ran into the table lines. In a zoomed page the tables keep the line height
// their font gives them (zeilenHoehe, see zeilenHoeheLesen; a report's rule that sets a line height of its own
// keeps it), and each cell two whole pixels of room above and below its text: the print rules' pixel and one
// more for the rounding, so that on paper the text keeps at least the room it has where the engine only
// shrinks the page. The padding yields to a report's own padding above and below a cell (the rule is of the
// lowest weight). Nothing changes unzoomed: the page keeps the print rules' layout.
function luftRegeln(zoom, zeilenHoehe) {
  if (zoom >= 1) return [];
  // A quarter pixel more, so that the zoomed padding is two whole pixels however the engine rounds it.
  var innen = (2.25 / zoom) + 'px';
  var regeln = [':where(#velmora_inhalt) TD, :where(#velmora_inhalt) TH {padding-top: ' + innen +
                '; padding-bottom: ' + innen + ';}'];
  if (zeilenHoehe) regeln.push(':where(#velmora_inhalt) TABLE {line-height: ' + zeilenHoehe + ';}');
  return regeln;
}

// The page is never shown; it is laid out only to be printed. Changed, it would be laid out once more for
// the screen besides the print, which costs the engine more than the print itself.
// The rules the fitting adds (regeln) come with it.
function nurDruck(regeln) {
  var regel = document.createElement('style');
  regel.textContent = regeln.concat(['@media screen { html { display: none; } }']).join('\n');
  (document.head || document.documentElement).appendChild(regel);
}

// The rule that put the cells' text at their top while the layout was read (velmora_messen, see
// Druckfassung.h) goes: the print rules place it. Last of all, as no style is read after it: the engine
// works the change out only as it lays the page out to print it.
function messenBeenden() {
  var messen = document.getElementById('velmora_messen');
  if (messen) messen.remove();
}

// ---------------------------------------------------------------------------------------------------------

function Seiten_Einpassen(breite, klassen) {
  var body = document.body, inhalt = document.getElementById('velmora_inhalt');
  if (!body || !inhalt) return null;
  var t0 = performance.now(), zeiten = {};
  var arten = zeilenArten(klassen), grenze = 2 / 3;
  var ergebnis = {massstab: 1, schriftPt: 0, kopfZeilen: 0, bloecke: 0, lesbar: 0, zoom: 1};

  // Read from the layout of the loaded page.
  var stil = getComputedStyle(body);
  var rand = {links: zahl(stil.marginLeft), rechts: zahl(stil.marginRight)};
  rand.frei = breite - rand.links - rand.rechts;
  var tabellen = Array.prototype.slice.call(inhalt.getElementsByTagName('table'));
  breiteVorbereiten(body, inhalt, tabellen, rand.frei);
  zeiten.breite = performance.now() - t0;
  var bloecke = festeSpalten(bloeckeLesen(inhalt, arten));
  var lesbar = kopfUndSummeLesen(tabellen, arten, bloecke.feste);
  var kleinste = kleinsteSchrift(inhalt, lesbar);
  var mass = massstabRechnen(breite, grenze, rand, inhalt, tabellen, lesbar, bloecke.feste);
  var zoom = mass.zoom;
  if (zoom < 1)
    zoom = zoomMessen(zoom * 0.999, inhalt, tabellen, arten, lesbar, mass, breite, grenze, rand.links, bloecke.feste);
  var zeilenHoehe = zoom < 1 ? zeilenHoeheLesen(inhalt) : 0;
  var schluss = schlussLesen(inhalt);

  // The page as it is printed: nothing reads its layout from here on.
  zeiten.gelesen = performance.now() - t0;
  ergebnis.kopfZeilen = kopfZeilenVerschieben(tabellen, arten);
  ergebnis.lesbar = kopfUndSummeSchreiben(lesbar);
  var regeln = spaltenSetzen(bloecke.feste);
  ergebnis.bloecke = bloeckeSchreiben(bloecke.laeufe, bloecke.feste);
  schlussSchreiben(schluss);
  breiteSetzen(body, inhalt, mass, zoom);
  if (bloecke.laeufe.length) regeln = regeln.concat(blockRegeln());
  nurDruck(regeln.concat(luftRegeln(zoom, zeilenHoehe)));
  messenBeenden();
  zeiten.fertig = performance.now() - t0;
  ergebnis.zeiten = zeiten;

  var massstab = zoom < 1 ? mass.schrumpfen * zoom : mass.massstab;
  ergebnis.zoom = zoom;
  ergebnis.massstab = massstab;
  ergebnis.schriftPt = isFinite(kleinste) ? kleinste * 0.75 * massstab : 0;
  return JSON.stringify(ergebnis);
}

// report.js: the report page's choices.  A tour chosen in the table is drawn
// over the best as tspview compare draws two tours (links in both, only in
// A, only in B); a second choice compares the two chosen.  The counts shown
// are those the program wrote into the page's data; nothing is computed
// here but which links to draw.
(function () {
  'use strict';
  document.documentElement.classList.add('scripted');
  var data = JSON.parse(document.getElementById('tvdata').textContent);
  var map = document.getElementById('mapsvg');
  var table = document.getElementById('tourtable');
  var info = document.getElementById('compare');
  if (!map || !table || !data.tours.length) {
    document.documentElement.setAttribute('data-ready', performance.now().toFixed(1));
    return;
  }
  var NS = 'http://www.w3.org/2000/svg';
  var T = data.tours.length;
  var COLOUR = { 'common': '#000000', 'only-a': '#d55e00', 'only-b': '#56b4e9' };
  var chosen = [];
  var overlay = document.createElementNS(NS, 'g');
  overlay.setAttribute('id', 'overlay');
  map.insertBefore(overlay, map.querySelector('circle.city'));
  var body = table.tBodies[0];

  function neighbours(ring) {
    var next = [], prev = [], k = ring.length;
    for (var j = 0; j < k; ++j) {
      next[ring[j]] = ring[(j + 1) % k];
      prev[ring[j]] = ring[(j + k - 1) % k];
    }
    return { next: next, prev: prev };
  }
  function linked(adj, x, y) { return adj.next[x] === y || adj.prev[x] === y; }
  function drawn(a, b) { return a !== b && a < data.n && b < data.n; }

  function line(cls, a, b) {
    var l = document.createElementNS(NS, 'line'), p = data.xy[a], q = data.xy[b];
    l.setAttribute('class', cls);
    l.setAttribute('x1', p[0]); l.setAttribute('y1', p[1]);
    l.setAttribute('x2', q[0]); l.setAttribute('y2', q[1]);
    l.setAttribute('stroke', COLOUR[cls]);
    l.setAttribute('stroke-width', data.lw);
    l.setAttribute('stroke-linecap', 'round');
    if (cls === 'only-b') l.setAttribute('stroke-dasharray', 3 * data.lw + ' ' + 2 * data.lw);
    return l;
  }

  // The links of ring x, split by whether ring y holds them too.
  function split(x, y, both, only) {
    var adj = neighbours(y), k = x.length;
    for (var j = 0; j < k; ++j) {
      var a = x[j], b = x[(j + 1) % k];
      if (!drawn(a, b)) continue;
      if (linked(adj, a, b)) { if (both) both.push([a, b]); } else only.push([a, b]);
    }
  }

  function legend(a, b) {
    var at = ((a - 1) * T + (b - 1)) * 3, c = data.counts;
    var text = 'A rank ' + a + ' (' + data.tours[a - 1].length + ') against B rank ' + b + ' (' +
        data.tours[b - 1].length + '):';
    info.textContent = text;
    [['common', 'common ', c[at]], ['only-a', 'only in A ', c[at + 1]],
     ['only-b', 'only in B ', c[at + 2]]].forEach(function (e) {
      var sw = document.createElement('span'), t = document.createElement('span');
      sw.className = 'swatch ' + e[0];
      t.className = 'count ' + e[0];
      t.textContent = e[1] + e[2];
      info.appendChild(sw);
      info.appendChild(t);
    });
  }

  function draw() {
    while (overlay.firstChild) overlay.removeChild(overlay.firstChild);
    Array.prototype.forEach.call(body.rows, function (tr) {
      var r = +tr.getAttribute('data-rank');
      tr.classList.toggle('chosen-a', chosen.length === 2 && r === chosen[0]);
      tr.classList.toggle('chosen-b', r === chosen[chosen.length - 1]);
      tr.setAttribute('aria-selected', chosen.indexOf(r) >= 0 ? 'true' : 'false');
    });
    if (!chosen.length) {
      map.classList.remove('comparing');
      info.textContent = '';
      return;
    }
    var a = chosen.length === 2 ? chosen[0] : 1, b = chosen[chosen.length - 1];
    var ra = data.tours[a - 1].ring, rb = data.tours[b - 1].ring;
    var common = [], onlya = [], onlyb = [];
    split(ra, rb, common, onlya);
    split(rb, ra, null, onlyb);
    var parts = document.createDocumentFragment();
    [['common', common], ['only-a', onlya], ['only-b', onlyb]].forEach(function (g) {
      g[1].forEach(function (l) { parts.appendChild(line(g[0], l[0], l[1])); });
    });
    overlay.appendChild(parts);
    map.classList.add('comparing');
    legend(a, b);
  }

  function choose(rank) {
    var i = chosen.indexOf(rank);
    if (i >= 0) chosen.splice(i, 1);
    else if (chosen.length >= 2) chosen = [rank];
    else chosen.push(rank);
    draw();
  }

  function rowof(node) {
    while (node && node.parentNode !== body) node = node.parentNode;
    return node;
  }

  body.addEventListener('click', function (ev) {
    var tr = rowof(ev.target);
    if (tr) choose(+tr.getAttribute('data-rank'));
  });
  body.addEventListener('keydown', function (ev) {
    var tr = rowof(ev.target);
    if (!tr) return;
    if (ev.key === 'Enter' || ev.key === ' ') {
      choose(+tr.getAttribute('data-rank'));
    } else if (ev.key === 'ArrowDown' && tr.nextElementSibling) {
      tr.nextElementSibling.focus();
    } else if (ev.key === 'ArrowUp' && tr.previousElementSibling) {
      tr.previousElementSibling.focus();
    } else if (ev.key === 'Escape') {
      chosen = [];
      draw();
    } else {
      return;
    }
    ev.preventDefault();
  });
  Array.prototype.forEach.call(body.rows, function (tr) { tr.tabIndex = 0; });

  // Sorting: each heading a button; a second press turns the order round.
  var heads = table.tHead.rows[0].cells;
  Array.prototype.forEach.call(heads, function (th, col) {
    var button = document.createElement('button');
    button.type = 'button';
    button.textContent = th.textContent;
    th.textContent = '';
    th.appendChild(button);
    button.addEventListener('click', function () {
      var up = th.getAttribute('aria-sort') !== 'ascending';
      Array.prototype.forEach.call(heads, function (h) { h.removeAttribute('aria-sort'); });
      th.setAttribute('aria-sort', up ? 'ascending' : 'descending');
      var rows = Array.prototype.slice.call(body.rows);
      // A cell without a number ("-") sorts below every number.
      var key = function (tr) {
        var v = parseFloat(tr.cells[col].textContent);
        return isNaN(v) ? -Infinity : v;
      };
      rows.sort(function (x, y) {
        var kx = key(x), ky = key(y), d = kx < ky ? -1 : kx > ky ? 1 : 0;
        if (d === 0) d = +x.getAttribute('data-rank') - +y.getAttribute('data-rank');
        return up ? d : -d;
      });
      rows.forEach(function (tr) { body.appendChild(tr); });
    });
  });

  // The valley's points choose their tour.
  var valley = document.getElementById('valleysvg');
  if (valley) valley.addEventListener('click', function (ev) {
    var a = ev.target.closest ? ev.target.closest('a[data-rank]') : null;
    if (!a) return;
    ev.preventDefault();
    var rank = +a.getAttribute('data-rank');
    choose(rank);
    var tr = document.getElementById('rank-' + rank);
    if (tr) tr.focus();
  });
  // A link to the page may name a choice: #compare-3 (rank 3 over the
  // best) or #compare-3-5 (rank 3 against rank 5).
  var named = /^#compare-(\d+)(?:-(\d+))?$/.exec(location.hash);
  if (named) {
    [named[1], named[2]].forEach(function (r) {
      if (r && +r >= 1 && +r <= T && chosen.indexOf(+r) < 0) chosen.push(+r);
    });
    draw();
  }
  document.documentElement.setAttribute('data-ready', performance.now().toFixed(1));
})();

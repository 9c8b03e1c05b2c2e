#!/usr/bin/env python3
"""The layer figures of the source tree it runs in.

Prints one figure a line; with --detail, every finding under its figure.
Fails (exit 1) only on the figures listed in ENFORCED, which must stay zero.

  dependencies outside the written list   link lines and #includes of src/ that the
                                          table "Allowed dependencies" of
                                          docs/architecture.md does not allow
  ledger writes outside their writers     insert/update/delete of the five ledger
                                          tables outside their writers' files
  tables written by a module not owning   writes to a table from a folder of src/
                                          other than the table's owner (OWNERS)
  tables written without an owner         tables written but missing from OWNERS
  writes whose table is filled in         "update %1 set ...": listed, the table unknown here
  QDate::fromString outside date input    calls outside the shared date reader (ISO dates of
                                          files and stored values are no typed dates)
  "-1" outside the picker frame           the literal outside the picker frame
  text widths typed outside column lists  storedText(text, <number>) calls
  openings by class name                  windows opened by a class-name string
  openings by QVariantHash                opening callbacks handing values by name
  document/money windows' own state       own mode, lock or dirty flags
  lines: ...                              the document windows and their controllers

Writes are found in the code's string literals ("insert into T", "update T",
"delete from T", "merge into T", adjacent literals joined) and in the tables
handed to setUpdateTable, TableRecords and a column list's insert or update
statement. A header belongs to the library that compiles its .cpp; a header
without one to the lowest library of its folder that can compile it.
"""

import bisect
import functools
import os
import re
import sys
from collections import defaultdict

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
SRC = os.path.join(ROOT, "src")

# The figures that must stay zero: the run fails when one is not.
ENFORCED = {"dependencies outside the written list", "ledger writes outside their writers",
            "tables written by a module not owning them", "openings by class name"}

# The five ledgers and the files of their writers.
LEDGER_WRITERS = {
    "CARI_HAREKET": {"accounts/ledgerposting.cpp"},
    "KASA": {"cashbank/moneybook.cpp"},
    "BANKA": {"cashbank/moneybook.cpp"},
    "STOKHAREKETI": {"stock/stockledger.cpp"},
    "GMUHASEBE1": {"ledger/voucherwriter.cpp"},
}

# The module (folder of src/) that owns each table: the only one that writes it.
OWNERS = {
    # accounts
    "FIRMALAR": "accounts", "CARI_HAREKET": "accounts", "KARALISTE": "accounts", "HACIZTAKIP": "accounts",
    # administration
    "SIRKETLER": "admin", "MODULLER": "admin", "GMASRAFLAR": "admin",
    # cash and bank
    "KASA": "cashbank", "BANKA": "cashbank", "BANKALAR": "cashbank", "ODEMEPLANI": "cashbank",
    "KASALAR": "cashbank", "KREDIKARTLARI": "cashbank",
    # contracts and construction sites
    "SOZLESME": "contracts", "USTAPROGRAMI": "contracts", "SANTIYEHAREKET": "contracts", "SANTIYELER": "contracts",
    "HAKEDIS": "contracts", "PROJEHAREKET": "contracts", "KESIFBILGILERI": "contracts",
    # the data layer: document numbers, the program's own parameters (version, statistics day), the
    # month analyses' scratch rows
    "EVRAKNUMARALARI": "data", "PARAMETRELER": "data", "ANALIZ1": "data",
    # invoicing
    "FATURA": "invoicing", "FATURAHAREKETI": "invoicing", "TTUTARLARI": "invoicing", "TAKSITLISATIS": "invoicing",
    "FATURAGIDERLER": "invoicing", "VADE": "invoicing",
    # general ledger
    "HESAPPLANI": "ledger", "GMUHASEBE1": "ledger", "KURTAKIBI": "ledger", "GMNUMARAKILIDI": "ledger",
    "GMRAPOR": "ledger",
    # messaging
    "MESAJLAR": "messaging", "MESAJLAR2": "messaging", "MESAJGONDERILEN": "messaging", "DUYURU": "messaging",
    "GOREVLER": "messaging", "EKSIKISLER": "messaging", "CALLLIST": "messaging", "CALLARAMA": "messaging",
    "GENELHATIRLATMA": "messaging", "ALTDEPARTMAN": "messaging", "EVRAKTAKIBI": "messaging",
    # orders and delivery notes
    "SIPARIS": "orders", "SIPARISHAREKETI": "orders", "IRSALIYE": "orders", "IRSALIYEHAREKETI": "orders",
    "SIPARISTESLIM": "orders",
    # personnel and payroll
    "EKBILGI": "personnel", "BODRO": "personnel", "PERSONELTAKIP": "personnel",
    "INSANKAYNAKLARI": "personnel",
    # cheques and notes
    "CEKLER": "portfolio", "SENETLER": "portfolio", "VADEHAREKET": "portfolio",
    # the shell: the users its login checks (their passwords kept as hashes), the rights rows of its rights
    # model, notes, attachments, window parameters
    "ELEMANLAR": "shell", "KULLANICILAR": "shell", "ACIKLAMALAR": "shell", "DOKUMANLAR": "shell", "FORMPAREMETRELERI": "shell",
    # stock
    "STOK": "stock", "STOKHAREKETI": "stock", "SERINOLAR": "stock", "SATISSARTI": "stock", "ANALIZ2": "stock",
    "DEMIRBAS": "stock", "CARIBAZLISARTLAR": "stock",
    # translation office and work programme
    "TERCUMANLAR": "translation", "TERCUME": "translation", "ISPROGRAMI": "translation",
    # transport
    "NAKLIYE": "transport", "NAKLIYEKARNE": "transport", "HAVATASIMACILIGI": "transport", "PACKINGLIST": "transport",
    "GEMIBILGISI": "transport", "DEPOBILGISI": "transport", "ARACLAR": "transport", "RENTECAR": "transport",
    "MASRAFLAR": "transport",
}

# The shared date reader, and the picker frame that alone speaks the "-1" protocol.
DATE_INPUT_FILES = {"platform/typeddate.cpp", "shell/dateinput.cpp"}
PICKER_FRAME_FILES = {"shell/pickerwindow.h", "shell/pickerwindow.cpp", "shell/pickerquery.h", "shell/pickerquery.cpp",
                      "shell/tfrm_farkliolan.h", "shell/tfrm_farkliolan.cpp"}

# The document and money windows, their controllers and frames: none keeps its own record state.
RECORD_STATE_FILES = re.compile(
    r"^(invoicing/(tfrm_fatura[a-z]*|invoicewindowcontroller|quicksale|tfrm_hizlisatis)"
    r"|orders/(tfrm_irsaliye|tfrm_siparis|deliverynotecontroller|ordercontroller)"
    r"|cashbank/(moneywindow|tfrm_kasa|tfrm_banka|tfrm_odemeplani)"
    r"|portfolio/(paperwindow|tfrm_cekler|tfrm_senetler))\.(h|cpp)$")
RECORD_STATE = re.compile(r"\benum\s+class\s+Mode\b|\b(bool|Mode)\s+m_(open|dirty|mode|locked|lock|inserting|editing)\b")

# The classes whose line counts are followed: every file defining a member of the class, and its header.
LINE_COUNTED = [
    ("Tfrm_fatura", "invoicing/tfrm_fatura.h"),
    ("InvoiceWindowController", "invoicing/invoicewindowcontroller.h"),
    ("Tfrm_irsaliye", "orders/tfrm_irsaliye.h"),
    ("DeliveryNoteController", "orders/deliverynotecontroller.h"),
    ("Tfrm_siparis", "orders/tfrm_siparis.h"),
    ("OrderController", "orders/ordercontroller.h"),
]


@functools.lru_cache(maxsize=None)
def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


@functools.lru_cache(maxsize=None)
def code_of(path):
    """The file's text with its comments blanked (read once)."""
    return strip_comments(read(path))


def rel(path):
    return os.path.relpath(path, SRC)


# ---------------------------------------------------------------- C++ text

STRING_OR_COMMENT = re.compile(
    r'//[^\n]*|/\*.*?\*/|R"([^(\s]*)\((.*?)\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


@functools.lru_cache(maxsize=None)
def newlines(code):
    return [m.start() for m in re.finditer("\n", code)]


def line_at(code, pos):
    """The 1-based line of a position in the text."""
    return bisect.bisect_left(newlines(code), pos) + 1


def strip_comments(text):
    """The text with its comments blanked, strings kept, line numbers kept."""

    def repl(m):
        s = m.group(0)
        if s.startswith("//") or s.startswith("/*"):
            return re.sub(r"[^\n]", " ", s)
        return s

    return STRING_OR_COMMENT.sub(repl, text)


@functools.lru_cache(maxsize=None)
def string_literals(code):
    """The string literals of comment-free code, adjacent literals joined, with their line numbers."""
    out = []
    last_end = None
    for m in STRING_OR_COMMENT.finditer(code):
        s = m.group(0)
        if s.startswith("'"):
            continue
        if s.startswith("R\""):
            body = m.group(2)
        else:
            body = s[1:-1]
        line = line_at(code, m.start())
        between = code[last_end:m.start()] if last_end is not None else None
        if out and between is not None and re.fullmatch(r"\s*(u8|u|L|U)?", between):
            out[-1] = (out[-1][0], out[-1][1] + body)
        else:
            out.append((line, body))
        last_end = m.end()
    return out


@functools.lru_cache(maxsize=None)
def source_list():
    return tuple(_sources())


def sources():
    return source_list()


def _sources():
    for dirpath, _, files in os.walk(SRC):
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                yield os.path.join(dirpath, name)


# ---------------------------------------------------------------- CMake

def cmake_commands(text):
    """(command, [arguments]) of a CMakeLists.txt, comments dropped."""
    text = re.sub(r"#[^\n]*", "", text)
    for m in re.finditer(r"\b([A-Za-z_]+)\s*\(([^()]*(?:\([^()]*\)[^()]*)*)\)", text):
        yield m.group(1).lower(), m.group(2).split()


class Build:
    """The libraries of src/: their sources and their link lines."""

    def __init__(self):
        self.links = defaultdict(list)  # target -> [(item, CMakeLists path)]
        self.target_of = {}  # source path relative to src -> target
        self.targets = []
        self.folder_targets = defaultdict(list)
        for dirpath, _, files in os.walk(SRC):
            if "CMakeLists.txt" not in files:
                continue
            folder = rel(dirpath)
            cm = os.path.join(dirpath, "CMakeLists.txt")
            for cmd, args in cmake_commands(read(cm)):
                if cmd in ("add_library", "add_executable") and args:
                    name = args[0]
                    self.targets.append(name)
                    self.folder_targets[folder].append(name)
                    self._sources(folder, name, args[1:])
                elif cmd == "target_sources" and args:
                    self._sources(folder, args[0], args[1:])
                elif cmd == "target_link_libraries" and args:
                    for item in args[1:]:
                        if item not in ("PUBLIC", "PRIVATE", "INTERFACE"):
                            self.links[args[0]].append((item, rel(cm)))

    def _sources(self, folder, target, items):
        for item in items:
            if item.endswith(".cpp"):
                self.target_of[os.path.normpath(os.path.join(folder, item))] = target

    def reach(self, graph, target):
        seen, todo = set(), [target]
        while todo:
            t = todo.pop()
            for d in graph.get(t, ()):
                if d not in seen:
                    seen.add(d)
                    todo.append(d)
        return seen


def allowed_table():
    """The table "Allowed dependencies" of docs/architecture.md: library -> the libraries it may link."""
    doc = os.path.join(ROOT, "docs", "architecture.md")
    if not os.path.exists(doc):
        return None
    text = read(doc)
    m = re.search(r"^#+ Allowed dependencies\s*$(.*?)(?=^#+ |\Z)", text, re.M | re.S)
    if not m:
        return None
    table = {}
    for line in m.group(1).splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) < 2 or not cells[0].startswith("`"):
            continue
        lib = cells[0].strip("`")
        table[lib] = set(re.findall(r"`([^`]+)`", cells[1]))
    return table


def dependency_findings(build):
    """Link items and includes the written table does not allow."""
    table = allowed_table()
    findings = []
    if table is None:
        findings.append("docs/architecture.md: no table \"Allowed dependencies\"")
        return findings
    for target in build.targets:
        if target not in table:
            findings.append(f"{target}: not in the table")
    for target, items in sorted(build.links.items()):
        for item, where in items:
            if item.startswith("$<") or item.startswith("${"):
                continue
            if item not in table.get(target, set()):
                findings.append(f"{where}: {target} links {item}")

    # Headers by name: every library's include folder is public, so a bare name finds its header.
    header_path = {}
    for path in sources():
        r = rel(path)
        if r.endswith(".h"):
            header_path[os.path.basename(r)] = r
            header_path[r.split("/", 1)[1]] = r  # "requests/x.h"
    real_graph = {t: {i for i, _ in items} for t, items in build.links.items()}

    def owner(r):
        """The library a source or header belongs to."""
        if r.endswith(".cpp"):
            return build.target_of.get(r)
        cpp = r[:-2] + ".cpp"
        if cpp in build.target_of:
            return build.target_of[cpp]
        return None

    includes = {}
    for path in sources():
        r = rel(path)
        code = code_of(path)
        includes[r] = [(line_at(code, m.start()), m.group(1))
                       for m in re.finditer(r'^\s*#\s*include\s+"([^"]+)"', code, re.M)]

    # A header without a source file of its own belongs to the lowest library
    # of its folder that reaches every library its own includes need.
    header_owner = {}
    reach_of = {t: build.reach(real_graph, t) | {t} for t in build.targets}

    def lowest(candidates):
        for c in candidates:
            if all(c in reach_of.get(o, {o}) for o in candidates):
                return c
        return candidates[0] if candidates else None

    def header_library(r, visiting=()):
        if r in header_owner:
            return header_owner[r]
        needed = set()
        for _, inc in includes.get(r, []):
            h = header_path.get(inc) or header_path.get(os.path.basename(inc))
            if h is None or h == r or h in visiting:
                continue
            lib = owner(h) or header_library(h, visiting + (r,))
            if lib:
                needed.add(lib)
        folder = build.folder_targets.get(r.split("/")[0], [])
        candidates = [t for t in folder if all(n in reach_of.get(t, {t}) for n in needed)]
        header_owner[r] = lowest(candidates) or lowest(folder)
        return header_owner[r]

    for r in includes:
        if r.endswith(".h") and owner(r) is None:
            header_library(r)

    def library(r):
        return owner(r) or header_owner.get(r)

    allowed_reach = {t: build.reach(table, t) | {t} for t in table}
    for r, incs in sorted(includes.items()):
        lib = library(r)
        if lib is None:
            continue
        for line, inc in incs:
            h = header_path.get(inc) or header_path.get(os.path.basename(inc))
            if h is None:
                continue
            hl = library(h)
            if hl is None or hl == lib:
                continue
            if hl not in allowed_reach.get(lib, {lib}):
                findings.append(f"src/{r}:{line}: {lib} includes {inc} of {hl}")
    return findings


# ---------------------------------------------------------------- table writes

WRITE = re.compile(r"\b(?:insert\s+into|update\s+or\s+insert\s+into|update|delete\s+from|merge\s+into)\s+\"?([A-Za-z_][A-Za-z0-9_$]*)",
                   re.I)
NAMED_TABLE = re.compile(r"\b(?:setUpdateTable|TableRecords\s*\w*\s*[({]|insertStatement|updateStatement)\s*\(?\s*"
                         r"(?:QStringLiteral\s*\(\s*\"([A-Za-z_][A-Za-z0-9_]*)\"|([A-Za-z_][A-Za-z0-9_:]*))")
DYNAMIC_WRITE = re.compile(r"\b(?:insert\s+into|update|delete\s+from)\s+%\d", re.I)
CONSTANT = re.compile(r"\b(k[A-Z]\w*)\s*(?:=|\{|\()\s*QStringLiteral\s*\(\s*\"([A-Za-z_][A-Za-z0-9_]*)\"")


def dynamic_writes():
    """Statements whose table is filled in at run time ("update %1 set ..."): the table is not in the text."""
    found = []
    for path in sources():
        r = rel(path)
        if r.startswith("platform/") or any(r in files for files in LEDGER_WRITERS.values()):
            continue  # the data layer's statement builders; the ledgers' own writers
        code = code_of(path)
        for line, body in string_literals(code):
            if DYNAMIC_WRITE.search(body):
                found.append(f"src/{r}:{line}")
    return found


def table_writes():
    """(file, line, table) of every write the code spells out."""
    out = []
    for path in sources():
        r = rel(path)
        code = code_of(path)
        for line, body in string_literals(code):
            for m in WRITE.finditer(body):
                word = m.group(0).split()[0].lower()
                table = m.group(1).upper()
                if word == "update" and table in ("OR", "SET"):
                    continue
                out.append((r, line, table))
        constants = dict(CONSTANT.findall(code))
        for m in NAMED_TABLE.finditer(code):
            table = m.group(1) or constants.get((m.group(2) or "").split("::")[-1])
            if table:
                out.append((r, line_at(code, m.start()), table.upper()))
    return out


# ---------------------------------------------------------------- the other figures

def count_in_code(pattern, skip=()):
    found = []
    for path in sources():
        r = rel(path)
        if r in skip:
            continue
        code = code_of(path)
        for m in pattern.finditer(code):
            found.append(f"src/{r}:{line_at(code, m.start())}")
    return found


def call_arguments(code, start):
    """The top-level arguments of the call whose "(" is at `start`."""
    depth, args, current, i = 0, [], [], start
    while i < len(code):
        c = code[i]
        if c == '"':
            end = code.index('"', i + 1)
            while code[end - 1] == "\\":
                end = code.index('"', end + 1)
            current.append(code[i:end + 1])
            i = end + 1
            continue
        if c in "([{":
            depth += 1
            if depth == 1:
                i += 1
                continue
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                args.append("".join(current).strip())
                return [a for a in args if a]
        elif c == "," and depth == 1:
            args.append("".join(current).strip())
            current = []
            i += 1
            continue
        current.append(c)
        i += 1
    return args


def class_name_openings():
    """Windows opened by a class-name string, or by a name alone without a request.
    An availability check (isAvailable, windowAvailable) opens nothing."""
    found = []
    for path in sources():
        r = rel(path)
        if r == "shell/windowrequest.h":
            continue
        code = code_of(path)
        for m in re.finditer(r"WindowRequest::to\s*\(", code):
            if re.search(r"[Aa]vailable\s*\([^;]*$", code[max(0, m.start() - 120):m.start()]):
                continue
            args = call_arguments(code, m.end() - 1)
            if len(args) == 1 or (args and '"' in args[0]):
                found.append(f"src/{r}:{line_at(code, m.start())}")
        for m in re.finditer(r"\bopen\w*\s*\(\s*QStringLiteral\s*\(\s*\"Tfrm_", code):
            found.append(f"src/{r}:{line_at(code, m.start())}")
    return found


def line_counts():
    files = {p: read(p) for p in sources()}
    out = []
    for cls, header in LINE_COUNTED:
        hp = os.path.join(SRC, header)
        if not os.path.exists(hp):
            out.append((cls, 0, 0))
            continue
        own = {hp}
        definition = re.compile(r"\b" + re.escape(cls) + r"::~?\w+\s*\(")
        for p, text in files.items():
            if p.endswith(".cpp") and definition.search(text):
                own.add(p)
        out.append((cls, sum(files[p].count("\n") for p in own), len(own)))
    return out


def main():
    detail = "--detail" in sys.argv
    build = Build()
    figures = []

    figures.append(("dependencies outside the written list", dependency_findings(build)))

    writes = table_writes()
    ledger = [f"src/{f}:{l}: {t}" for f, l, t in writes if t in LEDGER_WRITERS and f not in LEDGER_WRITERS[t]]
    figures.append(("ledger writes outside their writers", ledger))
    foreign = [f"src/{f}:{l}: {t} ({OWNERS[t]}'s) written by {f.split('/')[0]}" for f, l, t in writes
               if t in OWNERS and f.split("/")[0] != OWNERS[t]]
    figures.append(("tables written by a module not owning them", foreign))
    unowned = sorted({f"{t} (src/{f}:{l})" for f, l, t in writes if t not in OWNERS and not t.startswith("RDB$")})
    figures.append(("tables written without an owner", unowned))

    figures.append(("writes whose table is filled in at run time", dynamic_writes()))

    figures.append(("QDate::fromString outside the date input",
                    count_in_code(re.compile(r"\bQDate::fromString\((?![^;]*Qt::ISODate)"), DATE_INPUT_FILES)))
    figures.append(("\"-1\" outside the picker frame", count_in_code(re.compile(r'"-1"'), PICKER_FRAME_FILES)))
    figures.append(("text widths typed outside the column lists",
                    count_in_code(re.compile(r"\bstoredText\((?:[^()]|\([^()]*\))*,\s*\d+\s*\)"))))
    figures.append(("openings by class name", class_name_openings()))
    figures.append(("openings by QVariantHash",
                    count_in_code(re.compile(r"std::function<[^;]*\(\s*const QString&\s*\w*\s*,\s*const QVariantHash&"))))
    state = []
    for path in sources():
        r = rel(path)
        if RECORD_STATE_FILES.match(r):
            code = code_of(path)
            for m in RECORD_STATE.finditer(code):
                state.append(f"src/{r}:{line_at(code, m.start())}: {m.group(0)}")
    figures.append(("document and money windows keeping their own record state", state))

    failed = []
    for name, found in figures:
        print(f"{name}: {len(found)}")
        if detail:
            for f in found:
                print(f"    {f}")
        if name in ENFORCED and found:
            failed.append(name)
    for cls, lines, nfiles in line_counts():
        print(f"lines of {cls}: {lines} in {nfiles} files")
    if failed:
        for name in failed:
            print(f"layer-figures: must be 0: {name}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

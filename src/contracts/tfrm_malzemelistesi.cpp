/*
 * Runs the dialog that edits a contract's material lists: a header, its priced lines and a pricing
 * tool. m_headers holds the lists with m_current as the index of the one shown, and m_lines holds
 * that list's lines, where row i of the grid is m_lines.at(i). A change is made on a copy, goes
 * through ContractMaterialList to be stored, and the header that comes back replaces the entry in
 * m_headers, so the totals on screen follow what was stored. The window does no price arithmetic
 * itself. While m_showing is set, cell changes made by code are not taken for typing.
 */
#include "tfrm_malzemelistesi.h"

#include "database.h"
#include "dberror.h"
#include "displayformat.h"
#include "exportdialog.h"
#include "exporttable.h"
#include "frameparameters.h"
#include "layoutprint.h"
#include "logincontext.h"
#include "messages.h"
#include "moduleopener.h"
#include "orderprint.h"
#include "reportpreviewwindow.h"
#include "requests/orderrequests.h"
#include "tfrm_stokadi_arama.h"
#include "typedinput.h"
#include "windowcommand.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

#include <tuple>

namespace nor::contracts {

using orders::OrderHeader;
using orders::OrderLine;

namespace {

const QString kMoney = QStringLiteral("#,##0.00");
const QString kQuantity = QStringLiteral("0.###");  // no grouping: "1.000" would read back as one
const QString kRate = QStringLiteral("0.####");

/// A column of the lines: caption, the line's value and, for a typed one, how a text goes back in.
struct LineColumn {
    const char* caption;
    std::function<QVariant(const OrderLine&)> get;
    std::function<void(OrderLine&, const QString&)> set;  ///< empty: read-only
    // A pattern also marks the column as numeric: cellText converts the value to a double,
    // showLines aligns it right, and lineCellEdited refuses text that is not a number.
    QString pattern;                                      ///< how a number shows; empty for text and dates
};

// Has no way to report unreadable text, so the caller must have checked it; lineCellEdited does
// that before it calls a column's setter.
double typedNumber(const QString& text)
{
    return displayformat::parseNumber(text.trimmed());
}

// These build the lambdas of the table below, so each field name is written once per accessor.
// QVariant keeps the field's own type, which cellText needs to tell a date from other values.
#define VALUE(member) [](const OrderLine& l) { return QVariant(l.member); }
#define TYPED_NUMBER(member) [](OrderLine& l, const QString& t) { l.member = typedNumber(t); }
#define TYPED_TEXT(member) [](OrderLine& l, const QString& t) { l.member = t.trimmed(); }

// The order of this table is the grid's column order: captions, cells, editing and the
// double-click all use the position as index. MalzemeAdiArama1Click also selects column 2, the
// quantity, by number, so a column inserted before it has to be matched there.
const QList<LineColumn>& lineColumns()
{
    // Built on the first call and kept for the rest of the run, so a reference to a column, such
    // as the one lineCellEdited holds, stays valid.
    static const QList<LineColumn> columns{
        {"Stok Kodu", VALUE(STOKKODU), {}, {}},
        {"Stok Adı", VALUE(STOKADI), TYPED_TEXT(STOKADI), {}},
        {"Mıktar", VALUE(MIKTAR), TYPED_NUMBER(MIKTAR), kQuantity},
        {"Fiyat", VALUE(TUTAR), TYPED_NUMBER(TUTAR), kMoney},
        {"Birim", VALUE(BIRIM), TYPED_TEXT(BIRIM), {}},
        {"Faal. Gideri &", VALUE(OZELCARPAN1), TYPED_NUMBER(OZELCARPAN1), kRate},
        {"Fir.Kar &", VALUE(OZELCARPAN2), TYPED_NUMBER(OZELCARPAN2), kRate},
        {"Vade Fark &", VALUE(OZELCARPAN3), TYPED_NUMBER(OZELCARPAN3), kRate},
        {"Isk 1 %", VALUE(ISKONTOORANI), TYPED_NUMBER(ISKONTOORANI), kRate},
        {"Isk 2 %", VALUE(ISKONTOORANI2), TYPED_NUMBER(ISKONTOORANI2), kRate},
        {"Kdv %", VALUE(KDVORANI), TYPED_NUMBER(KDVORANI), kRate},
        {"Döviz kuru", VALUE(DOVIZKURU), TYPED_NUMBER(DOVIZKURU), kRate},
        {"Birim Fiyat", VALUE(BIRIMFIYATI), {}, kMoney},
        {"P.B", VALUE(PARABIRIMI), TYPED_TEXT(PARABIRIMI), {}},
        {"Kdv tutari", VALUE(KDVTUTARI), {}, kMoney},
        {"Isk.Tutarı 1", VALUE(ISKONTOTUTARI), {}, kMoney},
        {"Isk.Tutarı 2", VALUE(ISKONTOTUTARI2), {}, kMoney},
        {"Net Tutar", VALUE(NETTUTAR), {}, kMoney},
        {"Burut tutar", VALUE(BURUTTUTAR), {}, kMoney},
        {"Toplam tutar", VALUE(TOPLAMTUTAR), {}, kMoney},
        {"Temin Tarihi", VALUE(TEMINTARIHI), {}, {}},
        {"Teslim Tarihi", VALUE(TESLIMTARIHI), {}, {}},
        {"Teslim Miktarı", VALUE(TESLIMMIKTARI), {}, kQuantity},
        {"Kalan Miktar", VALUE(KALANMIKTAR), {}, kQuantity},
        {"Marka", VALUE(MARKA), TYPED_TEXT(MARKA), {}},
        {"Miktar 2", VALUE(MIKTAR2), {}, kQuantity},
        {"Birim carpani", VALUE(BIRIMCARPANI), TYPED_NUMBER(BIRIMCARPANI), kRate},
        {"2. Birim", VALUE(IKINCIBIRIM), TYPED_TEXT(IKINCIBIRIM), {}},
        {"Sonuc", VALUE(SONUC), TYPED_TEXT(SONUC), {}},
        {"Dövizli Tutar", VALUE(DOVIZLITUTAR), {}, kMoney},
        {"A.İsk %", VALUE(ALISISKONTOOARANI), TYPED_NUMBER(ALISISKONTOOARANI), kRate},
        {"A.Birim Fiyat", VALUE(ALISBIRIMFIYATI), TYPED_NUMBER(ALISBIRIMFIYATI), kMoney},
        {"A.Doviz Kuru", VALUE(ALISDOVIZKURU), TYPED_NUMBER(ALISDOVIZKURU), kRate},
        {"A.Toplam Tutar", VALUE(ALISTOPLAMTUTARI), {}, kMoney},
        {"Kar Tutarı", VALUE(KARTUTARI), {}, kMoney},
        {"Kar %", VALUE(KARORANI), {}, kRate},
        {"Vade Tarihi", VALUE(VADETARIHI), {}, {}},
        {"Muh.Kodu", VALUE(MUHASEBEKODU), TYPED_TEXT(MUHASEBEKODU), {}},
        {"Özel Alan", VALUE(OZELALAN), TYPED_TEXT(OZELALAN), {}},
    };
    return columns;
}

#undef VALUE
#undef TYPED_NUMBER
#undef TYPED_TEXT

// Turns a field into the text of its cell. A date is recognised by its type, since date columns
// carry no pattern, and an invalid one gives an empty cell. A number follows its column's pattern:
// 18 shows as "18" under kRate but with two decimals under kMoney.
QString cellText(const LineColumn& c, const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime when = v.toDateTime();
        return when.isValid() ? displayformat::formatDate(when.date()) : QString();
    }
    if (!c.pattern.isEmpty()) return displayformat::formatNumber(v.toDouble(), c.pattern);
    return v.toString();
}

QString money(double v)
{
    return displayformat::formatNumber(v, kMoney);
}

QString rate(double v)
{
    return displayformat::formatNumber(v, kRate);
}

QPushButton* button(QWidget* parent, QBoxLayout* row, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box
    // would then press one of them.
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

}  // namespace

// The order matters: build() creates the boxes and enters them in edits, the mark-ups are then
// written into them, and loadHeaders comes last because it fills the same boxes and the grid.
// Before build() a lookup in edits would give a null pointer.
Tfrm_malzemelistesi::Tfrm_malzemelistesi(shell::Session& session, Messages& messages,
                                         shell::MaterialListRequest request, QWidget* parent)
    : QDialog(parent), m_session(session), m_messages(messages), m_request(std::move(request))
{
    setObjectName(kWindowClass);
    setWindowTitle(QStringLiteral("Malzeme Listesi"));
    resize(1200, 760);
    build();
    // The mark-ups come from the contract window's parameters.
    try {
        const MaterialMarkups m = ContractMaterialList::markups(
            shell::WindowParameters(session.db, session.db.defaultTransaction()).load(QStringLiteral("sozlesme"), 57));
        edits.value(QStringLiteral("EDT_FAALIYET"))->setText(m.faaliyet);
        edits.value(QStringLiteral("EDT_KARLILIK"))->setText(m.karlilik);
        edits.value(QStringLiteral("Edit9"))->setText(m.vadeFarki);
        edits.value(QStringLiteral("Edit10"))->setText(m.vadeSayisi);
        edits.value(QStringLiteral("EDT_VADE"))->setText(m.vade);
    } catch (const DbError& e) {
        // A failed read of the parameters is reported and the window still opens; the lists are
        // loaded afterwards in either case.
        m_messages.error(e.message());
    }
    loadHeaders();
}

// The registry is told that this window is going, so it must still exist at this point. setOpener
// with a null registry ends the link earlier.
Tfrm_malzemelistesi::~Tfrm_malzemelistesi()
{
    if (m_documents) m_documents->unregisterWindow(this);
}

void Tfrm_malzemelistesi::setOpener(shell::ModuleOpener* opener, stock::OpenDocuments* documents)
{
    m_opener = opener;
    // Leaves the former registry before joining the new one, so the window is not left registered
    // in two places. Either pointer may be null; the window does not own them.
    if (m_documents) m_documents->unregisterWindow(this);
    m_documents = documents;
    if (m_documents) m_documents->registerWindow(this);
}

// Makes a new rules object at each call, over the session's default transaction. What has to last
// from one action to the next is therefore kept in the window's own members.
ContractMaterialList Tfrm_malzemelistesi::rules() const
{
    return ContractMaterialList(m_session.db, m_session.db.defaultTransaction(), m_session.ctx);
}

// Null when no list is shown, as with m_current at -1. The pointer leads into m_headers, so it
// must not be kept across an append or a reload; code that needs a value for longer copies it
// first.
const OrderHeader* Tfrm_malzemelistesi::current() const
{
    return m_current >= 0 && m_current < m_headers.size() ? &m_headers.at(m_current) : nullptr;
}

// Creates a text box and enters it in edits under its object name, the key by which the rest of
// the window finds it. Names must be unique, because a second box with the same name would take
// the first one's place in the map.
QLineEdit* Tfrm_malzemelistesi::box(QWidget* parent, const char* name, bool readOnly)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    edits.insert(e->objectName(), e);
    return e;
}

void Tfrm_malzemelistesi::build()
{
    auto* column = new QVBoxLayout(this);
    m_menu = new QMenuBar(this);
    column->setMenuBar(m_menu);

    // The command bar.
    auto* bar = new QHBoxLayout;
    btn_kaydet = button(this, bar, "btn_kaydet", QStringLiteral("Kaydet"));
    btn_yeni = button(this, bar, "btn_yeni", QStringLiteral("Yeni"));
    btn_iptal = button(this, bar, "btn_iptal", QStringLiteral("İptal"));
    btn_degistir = button(this, bar, "btn_degistir", QStringLiteral("Değiştir "));
    btn_ilk = button(this, bar, "btn_ilk", QStringLiteral("|<"));
    btn_onceki = button(this, bar, "btn_onceki", QStringLiteral("<"));
    btn_sonraki = button(this, bar, "btn_sonraki", QStringLiteral(">"));
    btn_son = button(this, bar, "btn_son", QStringLiteral(">|"));
    bar->addStretch(1);
    btn_kapat = button(this, bar, "btn_kapat", QStringLiteral("    Kapat   "));
    column->addLayout(bar);

    // The header.
    auto* header = new QGridLayout;
    // Each logical column takes two grid columns, one for the label and one for the field: col 1
    // puts the label in 2 and the field in 3.
    const auto put = [&](int row, int col, const QString& caption, QWidget* w) {
        header->addWidget(new QLabel(caption, this), row, col * 2);
        header->addWidget(w, row, col * 2 + 1);
    };
    put(0, 0, QStringLiteral("Sipariş No"), box(this, "SIPARISNO"));
    put(0, 1, QStringLiteral("Sipariş Tarihi"), box(this, "SIPARISTARIHI", true));
    put(0, 2, QStringLiteral("Cari Unvan"), box(this, "CARIUNVAN"));
    put(1, 0, QStringLiteral("Özel Kod"), box(this, "OZELKOD"));
    put(1, 1, QStringLiteral("Acıklama"), box(this, "ACIKLAMA"));
    cmb_sonuc = new QComboBox(this);
    cmb_sonuc->setObjectName(QStringLiteral("SONUC"));
    cmb_sonuc->setEditable(true);
    cmb_sonuc->addItems(ContractMaterialList::kStates);
    put(1, 2, QStringLiteral("Sonuc"), cmb_sonuc);
    column->addLayout(header);

    auto* middle = new QHBoxLayout;
    auto* pages = new QTabWidget(this);
    auto* general = new QWidget(pages);
    auto* totals = new QGridLayout(general);
    // The flag says whether a box is read-only. The three open ones, ISKONTOORANI, ISKONTO1 and
    // KDVORANI, are the ones readHeader reads back as numbers; a box opened here without a change
    // there would lose its typed value at the next save.
    const QList<std::tuple<const char*, const char*, bool>> totalBoxes{
        {"ISKONTOORANI", "Genel Isk %", false},   {"ISKONTOTUTARI", "Kalem.Isk.Tutarı", true},
        {"ISKONTO1", "Iskonto", false},           {"ISKONTO2", "Toplam İsk.Tutarı", true},
        {"MALZEMETUTARI", "Toplam Tutarı", true}, {"KDVORANI", "Kdv %", false},
        {"KDVTUTARI", "Kdv Tutarı", true},        {"GENELTOPLAM", "Genel Toplam", true},
        {"KULLANICI", "Kullanıcı", true},         {"ALISTOPLAMTUTARI", "Alış Toplam Tutar", true},
        {"KARTUTARI", "Kar Tutarı", true},        {"KARORANI", "Kar Orani", true},
        {"VADELITUTAR", "Eski Tutar", true}};
    int i = 0;
    for (const auto& [name, caption, readOnly] : totalBoxes) {
        // Two boxes share a grid row: for i = 3 the row is 1, the label goes to column 2 and the
        // box to column 3.
        totals->addWidget(new QLabel(QString::fromUtf8(caption), general), i / 2, (i % 2) * 2);
        totals->addWidget(box(general, name, readOnly), i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    pages->addTab(general, QStringLiteral("Genel"));
    middle->addWidget(pages, 2);

    // The mark-ups and the pricing tool.
    auto* pricing = new QGroupBox(this);
    auto* tool = new QGridLayout(pricing);
    const QList<std::pair<const char*, const char*>> markupBoxes{{"EDT_FAALIYET", "Faal. Gideri "},
                                                                 {"EDT_KARLILIK", "Firma  Karlılığı"},
                                                                 {"Edit9", "Vade Farkı"},
                                                                 {"Edit10", "X"},
                                                                 {"EDT_VADE", "="}};
    i = 0;
    for (const auto& [name, caption] : markupBoxes) {
        tool->addWidget(new QLabel(QString::fromUtf8(caption), pricing), i, 0);
        tool->addWidget(box(pricing, name), i, 1);
        ++i;
    }
    const QList<std::pair<const char*, const char*>> toolBoxes{{"EDT_vadesiztutar", "Vadesiz Tutar"},
                                                               {"EDT_PESINAT", "Peşinat"},
                                                               {"edt_vadelitutar", "Peşinatsız V.Tutar"},
                                                               {"edt_pesinatsonrasifiyat", "Peşinatlı V.Tutar"},
                                                               {"edt_sozlesmetutari", "Sözleşme Tutarı"}};
    i = 0;
    for (const auto& [name, caption] : toolBoxes) {
        tool->addWidget(new QLabel(QString::fromUtf8(caption), pricing), i, 2);
        QLineEdit* e = box(pricing, name);
        // Starting from 0 gives btn_uygulaClick a number to read in the amounts the user leaves
        // alone.
        e->setText(QStringLiteral("0"));
        tool->addWidget(e, i, 3);
        ++i;
    }
    tool->addWidget(new QLabel(QStringLiteral("Fiyatlandırma"), pricing), 5, 0);
    cmb_fiyatlandirma = new QComboBox(pricing);
    cmb_fiyatlandirma->setObjectName(QStringLiteral("cmb_fiyatlandirma"));
    cmb_fiyatlandirma->addItems(ContractMaterialList::kPricings);
    tool->addWidget(cmb_fiyatlandirma, 5, 1);
    btn_uygula = new QPushButton(QStringLiteral("Uygula"), pricing);
    btn_uygula->setObjectName(QStringLiteral("btn_uygula"));
    btn_uygula->setAutoDefault(false);
    tool->addWidget(btn_uygula, 5, 3);
    middle->addWidget(pricing, 3);
    column->addLayout(middle);

    // The lines.
    grd_satirlar = new QTableView(this);
    grd_satirlar->setObjectName(QStringLiteral("grd_satirlar"));
    m_model = new QStandardItemModel(this);
    QStringList captions;
    for (const LineColumn& c : lineColumns()) captions << QString::fromUtf8(c.caption);
    m_model->setHorizontalHeaderLabels(captions);
    grd_satirlar->setModel(m_model);
    grd_satirlar->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_satirlar->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts with the edit key or by typing. Double-click is left out because on a
    // read-only cell it opens the stock picker.
    grd_satirlar->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    column->addWidget(grd_satirlar, 1);
    auto* lineBar = new QHBoxLayout;
    btn_satirsil = button(this, lineBar, "btn_satirsil", QStringLiteral("Satır Sil"));
    lineBar->addStretch(1);
    column->addLayout(lineBar);

    // Commands: buttons, menu items and keys.
    QMenu* commands = m_menu->addMenu(QStringLiteral("İşlemler"));
    shell::addWindowCommand(this, commands, QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F5),
                            [this] { btn_kaydetClick(); });
    shell::addWindowCommand(this, commands, QStringLiteral("Yeni"), QKeySequence(Qt::Key_F2),
                            [this] { btn_yeniClick(); });
    shell::addWindowCommand(this, commands, QStringLiteral("İptal"), QKeySequence(Qt::Key_F3),
                            [this] { btn_iptalClick(); });
    // There is no separate edit mode: the command moves the focus to the ACIKLAMA box, and typed
    // header values count once they are saved.
    shell::addWindowCommand(this, commands, QStringLiteral("Değiştir "), QKeySequence(Qt::Key_F4),
                            [this] { edits.value(QStringLiteral("ACIKLAMA"))->setFocus(); });
    MalzemeAdiArama1 = shell::addWindowCommand(this, commands, QStringLiteral("Malzeme Adı Arama"),
                                               QKeySequence(Qt::Key_F10), [this] { MalzemeAdiArama1Click(); });
    ExceleAktar1 = shell::addWindowCommand(
        this, commands, QStringLiteral("Excel e Aktar"), QKeySequence(Qt::CTRL | Qt::Key_E), [this] {
            ExportDialog::saveAsWorkbook(
                this, m_messages, [this] { return ExportTable::fromView(*grd_satirlar); }, windowTitle());
        });
    Aktarma1 = shell::addWindowCommand(this, commands, QStringLiteral("Aktarma"),
                                       QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A), [this] { Aktarma1Click(); });
    MalzemeListesiBas1 = shell::addWindowCommand(this, commands, QStringLiteral("Malzeme Listesi Bas"), {},
                                                 [this] { MalzemeListesiBas1Click(); });
    shell::addWindowCommand(this, commands, QStringLiteral("    Kapat   "), QKeySequence(Qt::CTRL | Qt::Key_K),
                            [this] { btn_kapatClick(); });
    connect(btn_kaydet, &QPushButton::clicked, this, [this] { btn_kaydetClick(); });
    connect(btn_yeni, &QPushButton::clicked, this, [this] { btn_yeniClick(); });
    connect(btn_iptal, &QPushButton::clicked, this, [this] { btn_iptalClick(); });
    connect(btn_degistir, &QPushButton::clicked, this, [this] { edits.value(QStringLiteral("ACIKLAMA"))->setFocus(); });
    // The argument is the code that move() understands: 0 first, 1 previous, 2 next, 3 last.
    connect(btn_ilk, &QPushButton::clicked, this, [this] { move(0); });
    connect(btn_onceki, &QPushButton::clicked, this, [this] { move(1); });
    connect(btn_sonraki, &QPushButton::clicked, this, [this] { move(2); });
    connect(btn_son, &QPushButton::clicked, this, [this] { move(3); });
    connect(btn_kapat, &QPushButton::clicked, this, [this] { btn_kapatClick(); });
    connect(btn_uygula, &QPushButton::clicked, this, [this] { btn_uygulaClick(); });
    connect(btn_satirsil, &QPushButton::clicked, this, [this] { btn_satirsilClick(); });
    // The signal also fires when code sets the text of a cell already in the model, as
    // lineCellEdited does to refresh a row. Without the m_showing test each such write would be
    // handled as typing and store the line again.
    connect(m_model, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        if (!m_showing) lineCellEdited(item->row(), item->column());
    });
    // A double-click on a read-only cell or below the lines picks a stock.
    connect(grd_satirlar, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!index.isValid() || !lineColumns().at(index.column()).set) MalzemeAdiArama1Click();
    });
    // Leaving either box recomputes EDT_VADE from the two. A value typed directly into EDT_VADE
    // stays until then.
    for (const char* name : {"Edit9", "Edit10"})
        connect(edits.value(QString::fromLatin1(name)), &QLineEdit::editingFinished, this, [this] { surchargeLeft(); });
}

// Reads the lists again and selects the one with the given key. With keys 10, 11 and 12, key 11
// gives index 1, while an unknown key falls back to index 0. The members are emptied first, so
// after a failed read, or when there are no lists, m_current stays -1 and showHeader presents a
// new header instead.
void Tfrm_malzemelistesi::loadHeaders(qint64 key)
{
    m_headers.clear();
    m_current = -1;
    runReportingErrors(m_messages, [&] { m_headers = rules().headers(m_request); });
    for (int i = 0; i < m_headers.size(); ++i)
        if (m_headers.at(i).KAYITNO == key) m_current = i;
    if (m_current < 0 && !m_headers.isEmpty()) m_current = 0;
    showCurrent();
}

// Reads the current list's lines and redraws both header and grid. The old lines are dropped
// first, so a failed read leaves an empty grid and not another list's lines. The term totals are
// not touched; callers that want them call showTermTotals afterwards.
void Tfrm_malzemelistesi::showCurrent()
{
    m_lines.clear();
    if (const OrderHeader* h = current()) runReportingErrors(m_messages, [&] { m_lines = rules().lines(h->KAYITNO); });
    showHeader();
    showLines();
}

// Overwrites the header boxes with the values held in m_headers, so typing that has not been saved
// is gone after any call. btn_iptalClick is built on this. The mark-up and pricing boxes are left
// alone.
void Tfrm_malzemelistesi::showHeader()
{
    // Before a list exists the boxes show the one a save would start.
    const OrderHeader h = current() ? *current() : rules().newHeader(m_request);
    const auto set = [this](const char* name, const QString& text) {
        edits.value(QString::fromLatin1(name))->setText(text);
    };
    set("SIPARISNO", h.SIPARISNO);
    set("SIPARISTARIHI", h.SIPARISTARIHI.isValid() ? displayformat::formatDate(h.SIPARISTARIHI.date()) : QString());
    set("CARIUNVAN", h.CARIUNVAN);
    set("OZELKOD", h.OZELKOD);
    set("ACIKLAMA", h.ACIKLAMA);
    cmb_sonuc->setCurrentText(h.SONUC);
    set("ISKONTOORANI", rate(h.ISKONTOORANI));
    set("ISKONTOTUTARI", money(h.ISKONTOTUTARI));
    set("ISKONTO1", money(h.ISKONTO1));
    set("ISKONTO2", money(h.ISKONTO2));
    set("MALZEMETUTARI", money(h.MALZEMETUTARI));
    set("KDVORANI", rate(h.KDVORANI));
    set("KDVTUTARI", money(h.KDVTUTARI));
    set("GENELTOPLAM", money(h.GENELTOPLAM));
    set("KULLANICI", h.KULLANICI);
    set("ALISTOPLAMTUTARI", money(h.ALISTOPLAMTUTARI));
    set("KARTUTARI", money(h.KARTUTARI));
    set("KARORANI", rate(h.KARORANI));
    set("VADELITUTAR", money(h.VADELITUTAR));
}

void Tfrm_malzemelistesi::showLines()
{
    // Held over the whole rebuild, so that filling the grid cannot reach lineCellEdited while rows
    // and m_lines do not yet match.
    m_showing = true;
    m_model->removeRows(0, m_model->rowCount());
    for (const OrderLine& l : m_lines) {
        QList<QStandardItem*> cells;
        for (const LineColumn& c : lineColumns()) {
            const QVariant v = c.get(l);
            auto* item = new QStandardItem(cellText(c, v));
            // A column without a setter gives read-only cells; this is the same test that
            // lineCellEdited and the double-click use.
            item->setEditable(static_cast<bool>(c.set));
            if (!c.pattern.isEmpty()) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cells << item;
        }
        m_model->appendRow(cells);
    }
    m_showing = false;
}

// Derives the term and the cash amount from the stored grand total and the surcharge in EDT_VADE.
// Without a list, during a pricing run or with an unreadable surcharge, both boxes keep their
// text.
void Tfrm_malzemelistesi::showTermTotals()
{
    if (m_pricing || !current()) return;
    const auto surcharge = shell::typedinput::number(edits.value(QStringLiteral("EDT_VADE"))->text(), m_messages);
    if (!surcharge) return;
    const MaterialTermTotals t = ContractMaterialList::termTotals(current()->GENELTOPLAM, *surcharge);
    edits.value(QStringLiteral("edt_vadelitutar"))->setText(money(t.term));
    edits.value(QStringLiteral("EDT_vadesiztutar"))->setText(money(t.cash));
}

// Passes the boxes on as text, unparsed. They are read at the moment a new line is made, so a
// changed mark-up reaches later lines without being saved first.
MaterialMarkups Tfrm_malzemelistesi::markups() const
{
    MaterialMarkups m;
    m.faaliyet = edits.value(QStringLiteral("EDT_FAALIYET"))->text();
    m.karlilik = edits.value(QStringLiteral("EDT_KARLILIK"))->text();
    m.vadeFarki = edits.value(QStringLiteral("Edit9"))->text();
    m.vadeSayisi = edits.value(QStringLiteral("Edit10"))->text();
    m.vade = edits.value(QStringLiteral("EDT_VADE"))->text();
    return m;
}

void Tfrm_malzemelistesi::surchargeLeft()
{
    // When the two texts give no surcharge, EDT_VADE keeps its value.
    if (const auto v = ContractMaterialList::surcharge(edits.value(QStringLiteral("Edit9"))->text(),
                                                       edits.value(QStringLiteral("Edit10"))->text()))
        edits.value(QStringLiteral("EDT_VADE"))->setText(rate(*v));
}

// Starts from the stored header, or a new one when no list exists, so fields without an editable
// box keep their values. The numbers are read before anything is copied, and the first one that
// does not read ends the method with an empty result.
std::optional<OrderHeader> Tfrm_malzemelistesi::readHeader()
{
    OrderHeader h = current() ? *current() : rules().newHeader(m_request);
    const auto number = [this](const char* name) {
        return shell::typedinput::number(edits.value(QString::fromLatin1(name)), m_messages);
    };
    const auto discountRate = number("ISKONTOORANI");
    if (!discountRate) return std::nullopt;
    const auto discount = number("ISKONTO1");
    if (!discount) return std::nullopt;
    const auto vat = number("KDVORANI");
    if (!vat) return std::nullopt;
    h.ISKONTOORANI = *discountRate;
    h.ISKONTO1 = *discount;
    h.KDVORANI = *vat;
    h.SIPARISNO = edits.value(QStringLiteral("SIPARISNO"))->text().trimmed();
    h.CARIUNVAN = edits.value(QStringLiteral("CARIUNVAN"))->text().trimmed();
    h.OZELKOD = edits.value(QStringLiteral("OZELKOD"))->text().trimmed();
    h.ACIKLAMA = edits.value(QStringLiteral("ACIKLAMA"))->text().trimmed();
    h.SONUC = cmb_sonuc->currentText().trimmed();
    return h;
}

// Lets a stock be picked before any list exists by creating the list first. False means the
// creation failed, and current() is then still null.
bool Tfrm_malzemelistesi::ensureList()
{
    if (current()) return true;
    return btn_yeniClick();
}

// Stores a new list at once, then appends it and makes it current. If the creation fails,
// m_headers and the screen stay as they were.
bool Tfrm_malzemelistesi::btn_yeniClick()
{
    OrderHeader created;
    if (!runReportingErrors(m_messages, [&] { created = rules().create(m_request); })) return false;
    m_headers << created;
    m_current = static_cast<int>(m_headers.size()) - 1;
    showCurrent();
    showTermTotals();
    return true;
}

bool Tfrm_malzemelistesi::btn_kaydetClick()
{
    // Runs ahead of readHeader so that an edit still in progress is settled before the boxes are
    // read.
    shell::finishEditing(this);
    // Without a list the typed header becomes a new one.
    const std::optional<OrderHeader> typed = readHeader();
    if (!typed) return false;
    OrderHeader saved;
    if (!runReportingErrors(m_messages, [&] { saved = rules().saveHeader(*typed); })) return false;
    // The stored header takes the place of the edited one. If there was no list, it is appended
    // and becomes current, so the next save updates it and does not start another.
    if (current()) {
        m_headers[m_current] = saved;
    } else {
        m_headers << saved;
        m_current = static_cast<int>(m_headers.size()) - 1;
    }
    showCurrent();
    showTermTotals();
    return true;
}

// Puts the header boxes back to their last stored values. Lines need no undoing here, because an
// edited cell is stored as soon as its editor closes.
void Tfrm_malzemelistesi::btn_iptalClick()
{
    showHeader();
}

// Previous and next stop at the ends. With three lists and m_current at 2, next gives min(2, 3) =
// 2, which equals m_current, so nothing is read again. A real move does not save the header boxes
// first; showCurrent fills them from the target list.
void Tfrm_malzemelistesi::move(int where)
{
    if (m_headers.isEmpty()) return;
    const int last = static_cast<int>(m_headers.size()) - 1;
    const int target = where == 0   ? 0
                       : where == 1 ? std::max(0, m_current - 1)
                       : where == 2 ? std::min(last, m_current + 1)
                                    : last;
    if (target == m_current) return;
    m_current = target;
    showCurrent();
    showTermTotals();
}

// Needs a current list, since current() is dereferenced without a test. The line is passed by
// reference so that what the rules set in it comes back to the caller. On failure everything is
// read again, so the grid returns to the stored values; on success only the header entry is
// replaced and redrawing is left to the caller.
bool Tfrm_malzemelistesi::storeLine(OrderLine& line)
{
    OrderHeader stored;
    if (!runReportingErrors(m_messages, [&] { stored = rules().storeLine(*current(), line); })) {
        showCurrent();
        return false;
    }
    m_headers[m_current] = stored;
    return true;
}

bool Tfrm_malzemelistesi::MalzemeAdiArama1Click(bool newLine)
{
    if (!ensureList()) return false;
    // Read after ensureList, because creating a list rebuilds the grid and clears its current
    // cell.
    const int row = grd_satirlar->currentIndex().isValid() ? grd_satirlar->currentIndex().row() : -1;
    // A new line is made on request, or when no existing line is selected; otherwise the picked
    // stock goes into the selected line.
    const bool fresh = newLine || row < 0 || row >= m_lines.size();
    std::optional<qint64> stockKey;
    // A set pickStock stands in for the picker window. An empty result ends the command, though a
    // list that ensureList created remains.
    if (pickStock) {
        stockKey = pickStock();
    } else {
        stock::Tfrm_stokadi_arama picker(m_session, m_messages, this);
        picker.stokaktarimhedefi = stock::documentKey(stock::DocumentKind::MaterialList);
        picker.openDocuments = m_documents;
        if (const std::optional<shell::PickedRow> picked = picker.pick()) stockKey = picked->key.toLongLong();
    }
    if (!stockKey) return false;
    ContractMaterialList list = rules();
    // An existing line is worked on as a copy, so m_lines stays unchanged if the stock cannot be
    // applied. The copy keeps its KAYITNO, by which the line is found again below.
    OrderLine line = fresh ? list.newLine(*current(), markups()) : m_lines.at(row);
    bool found = false;
    // An error and a stock that was not found both end here, before anything is stored.
    if (!runReportingErrors(m_messages,
                            [&] { found = list.putStock(line, *stockKey, cmb_fiyatlandirma->currentText(), fresh); }) ||
        !found)
        return false;
    if (!storeLine(line)) return false;
    showCurrent();
    showTermTotals();
    // showCurrent has rebuilt the grid and lost the selection, so the line is looked up by its
    // key. Column 2 is the quantity, which can then be typed over straight away.
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines.at(i).KAYITNO == line.KAYITNO) grd_satirlar->setCurrentIndex(m_model->index(i, 2));
    return true;
}

// Takes over a batch of picked stocks as new lines. Unlike MalzemeAdiArama1Click it creates no
// list, so without a current one it does nothing, and errors are not reported here but pass to the
// caller.
void Tfrm_malzemelistesi::addLines(const std::vector<stock::PickedStock>& picked)
{
    if (!current()) return;
    ContractMaterialList list = rules();
    for (const stock::PickedStock& p : picked) {
        // current() is read afresh on each pass, because the previous line replaced the header.
        // Each line is thus built and stored against the header as the one before left it.
        OrderLine line = list.newLine(*current(), markups());
        line.STOKKODU = p.STOKKODU;
        line.MIKTAR = 1.0;
        line.BIRIM = p.BIRIM;
        line.STOKADI = p.STOKADI;
        line.MARKA = p.MARKA;
        line.KDVORANI = p.KDVORANI;
        line.PARABIRIMI = p.PARABIRIMI;
        line.TUTAR = p.TUTAR;
        line.IKINCIBIRIM = p.IKINCIBIRIM;
        line.BIRIMCARPANI = p.BIRIMCARPANI;
        line.GRUPKODU = p.GRUPKODU;
        line.URETICI = p.URETICI;
        // A price or rate that the picked stock does not carry counts as 0.
        line.ALISBIRIMFIYATI = p.ALISBIRIMFIYATI.value_or(0.0);
        line.ISKONTOORANI = p.ISKONTOORANI.value_or(0.0);
        line.ALISISKONTOOARANI = p.ALISISKONTOOARANI.value_or(0.0);
        line.KARORANI = p.KARORANI.value_or(0.0);
        const QString currency = line.PARABIRIMI.trimmed();
        // The local currency needs no conversion, so its rate is 1. The code is trimmed but
        // compared with case: " TL " matches and "tl" does not. For other currencies the rate that
        // newLine gave stays.
        if (currency == QLatin1String("TL") || currency == QLatin1String("YTL")) line.DOVIZKURU = 1.0;
        // A refused line stops the transfer; the lines before it stay.
        m_headers[m_current] = list.storeLine(*current(), line);
    }
    showCurrent();
    showTermTotals();
}

// Takes one typed cell into its line: check the text, set the field on a copy, store, then refresh
// the row. The indexes are tested because the signal comes from the model, while the values live
// in m_lines and lineColumns().
bool Tfrm_malzemelistesi::lineCellEdited(int row, int column)
{
    if (!current() || row < 0 || row >= m_lines.size() || column < 0 || column >= lineColumns().size()) return false;
    const LineColumn& c = lineColumns().at(column);
    if (!c.set) return false;
    OrderLine line = m_lines.at(row);
    const QString typed = m_model->item(row, column)->text();
    // A number cell that does not read is refused and shows its value again.
    if (!c.pattern.isEmpty() && !shell::typedinput::number(typed, m_messages)) {
        // The old text is written back under m_showing; otherwise restoring it would come in as
        // another edit.
        m_showing = true;
        m_model->item(row, column)->setText(cellText(c, c.get(line)));
        m_showing = false;
        return false;
    }
    c.set(line, typed);
    if (!storeLine(line)) return false;
    // The copy is kept only after it was stored, and it now holds whatever the rules worked out as
    // well.
    m_lines[row] = line;
    // The computed cells follow at once; the grid is not rebuilt under the editor.
    m_showing = true;
    // The whole row is rewritten, the typed cell included, so 12 entered under "Fiyat" takes on
    // its two decimals.
    for (int i = 0; i < lineColumns().size(); ++i)
        m_model->item(row, i)->setText(cellText(lineColumns().at(i), lineColumns().at(i).get(line)));
    m_showing = false;
    showHeader();
    showTermTotals();
    return true;
}

// Removes the selected line at once, without asking. The header returned by the rules replaces the
// current one, so the totals no longer include the line, and the grid is then read again.
bool Tfrm_malzemelistesi::btn_satirsilClick()
{
    if (!current()) return false;
    const int row = grd_satirlar->currentIndex().isValid() ? grd_satirlar->currentIndex().row() : -1;
    if (row < 0 || row >= m_lines.size()) return false;
    OrderHeader stored;
    const qint64 key = m_lines.at(row).KAYITNO;
    if (!runReportingErrors(m_messages, [&] { stored = rules().removeLine(*current(), key); })) return false;
    m_headers[m_current] = stored;
    showCurrent();
    showTermTotals();
    return true;
}

// Applies the agreed contract amount to the list. The rules get a discount worked out from the
// term and agreed amounts, together with the term price after the down payment, and return the
// header with its new totals.
bool Tfrm_malzemelistesi::btn_uygulaClick()
{
    if (!current()) return false;
    const auto number = [this](const char* name) {
        return shell::typedinput::number(edits.value(QString::fromLatin1(name)), m_messages);
    };
    const auto term = number("edt_vadelitutar");
    // Each box is read only if the one before it was readable, so the first bad entry stops the
    // chain and agreed stays empty.
    const auto cash = term ? number("EDT_vadesiztutar") : std::nullopt;
    const auto down = cash ? number("EDT_PESINAT") : std::nullopt;
    const auto surcharge = down ? number("EDT_VADE") : std::nullopt;
    const auto agreed = surcharge ? number("edt_sozlesmetutari") : std::nullopt;
    if (!agreed) return false;
    const double withDown = ContractMaterialList::withDownPayment(*cash, *down, *surcharge);
    m_pricing = true;
    OrderHeader stored;
    const bool done = runReportingErrors(m_messages, [&] {
        stored = rules().applyPricing(*current(), ContractMaterialList::discountFor(*term, *agreed), withDown);
    });
    // Reset before the result is tested, so a refused pricing does not leave showTermTotals
    // switched off.
    m_pricing = false;
    if (!done) return false;
    m_headers[m_current] = stored;
    // showTermTotals is not called here as it is after other stores: it would replace the term and
    // cash amounts the user entered with ones derived from the new total.
    showCurrent();
    edits.value(QStringLiteral("edt_pesinatsonrasifiyat"))->setText(money(withDown));
    for (const char* name : {"EDT_vadesiztutar", "edt_vadelitutar", "EDT_PESINAT", "edt_sozlesmetutari"}) {
        QLineEdit* e = edits.value(QString::fromLatin1(name));
        // The boxes passed the number check above, so they parse again; 12500 comes back grouped
        // and with two decimals.
        e->setText(money(displayformat::parseNumber(e->text())));
    }
    return true;
}

bool Tfrm_malzemelistesi::Aktarma1Click()
{
    if (!current()) return false;
    // The box itself is tested, not the stored header. The focus moves there so the number can be
    // typed at once.
    if (edits.value(QStringLiteral("SIPARISNO"))->text().trimmed().isEmpty()) {
        m_messages.warning(ContractMaterialList::kNoNumber);
        edits.value(QStringLiteral("SIPARISNO"))->setFocus();
        return false;
    }
    // Without an opener there is nothing to open the transfer with, and the command ends quietly.
    // True is returned only when the opener reports the window as opened.
    if (!m_opener) return false;
    orders::DocumentTransferRequest request;
    request.kaynakSecimi = 2;
    request.kaynak = QStringLiteral("Sözleşme");
    return m_opener->open(request, this) == shell::ModuleOpener::Outcome::Opened;
}

bool Tfrm_malzemelistesi::MalzemeListesiBas1Click()
{
    const OrderHeader* h = current();
    if (!h) return false;
    // The key is copied because h points into m_headers; the loader then depends on the value
    // alone.
    const qint64 key = h->KAYITNO;
    return shell::showPrint<orders::OrderPrint>(
        m_messages,
        [this](orders::OrderPrint& print) {
            // A set previewPrint receives the print in place of the preview window.
            if (previewPrint) {
                previewPrint(print);
                return;
            }
            // The window keeps a pointer to the print's report, so the print has to outlive it.
            // exec() returns only after the window is closed, which keeps the pointer valid for as
            // long as it is used.
            ReportPreviewWindow preview(print.report.prepare(), &print.report, m_messages, this);
            preview.exec();
        },
        [this, key] {
            Database& db = m_session.db;
            auto print = orders::orderForm(db, db.defaultTransaction(), m_session.ctx.aktifsirketkodu,
                                           m_session.ctx.programyolu, ContractMaterialList::kPrintLayout, key);
            // An empty result becomes an error with its own text, so a print that could not be
            // found never reaches the preview.
            if (!print) throw DbError(QStringLiteral("Malzeme Listesi Bulunamadı"));
            return print;
        });
}

bool Tfrm_malzemelistesi::btn_kapatClick()
{
    // Closing always leaves a list for the document.
    if (!btn_kaydetClick()) return false;
    accept();
    return true;
}

}  // namespace nor::contracts

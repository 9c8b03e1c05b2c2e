/*
 * Keeps a log of faxes, post and cargo with a tab bar, an entry panel and a grid over one dataset.
 * A page change, save, delete or filter ends in reload, which opens the filter's statement if
 * m_filter is set and the page's list otherwise, then has showCurrent copy the current row into
 * the panel. m_row holds the record the panel was last filled from; panelValues lays the boxes
 * over a copy of it for saving, and its key is the one deleted. The page is read from the tab bar,
 * so the tab must change before the list is loaded.
 */
#include "tfrm_faxposta.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "displayformat.h"
#include "fieldkind.h"
#include "logincontext.h"
#include "messages.h"
#include "messagingwindowparts.h"
#include "moduleopener.h"
#include "pickerwindow.h"
#include "quickmenubox.h"
#include "reportoutputs.h"
#include "typedinput.h"
#include "windowrules.h"

#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QVBoxLayout>

namespace nor::messaging {

using columns::RecordValues;

namespace {

const QString kDate = QStringLiteral("dd.MM.yyyy");
// Used both to show and to read the time boxes of the panel, so the two directions must keep one
// format.
const QString kTime = QStringLiteral("HH:mm");

// Columns that hold only a time of day.
bool isTime(const QString& column)
{
    // Dates and times are both handled under ColumnType::Date, so the ending of the name tells
    // them apart: GELISSAATI is a time, GELISTARIHI a date.
    return column.endsWith(QLatin1String("SAATI"));
}

// One name per line, in the local 8-bit encoding; blank lines are skipped. Without the file the
// list is empty and the boxes still take typed names.
QStringList pickListFax(const QString& programFolder)
{
    QFile f(programFolder + QStringLiteral("/ILGILI.txt"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QStringList names;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.trimmed().isEmpty()) names << QString::fromLocal8Bit(line.trimmed());
    return names;
}

// The empty first item lets the user choose nothing. The box is editable so that setCurrentText
// can show a stored text that is not among the items; a fixed list would ignore it.
QComboBox* comboFax(QWidget* parent, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->setEditable(true);
    c->addItem(QString());
    c->addItems(items);
    return c;
}

}  // namespace

// The order of the body matters: widgets first, then connections and pickers, and showPage last,
// because it fills the panel and the grid.
Tfrm_faxposta::Tfrm_faxposta(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_log(session.db, session.ctx),
      m_list(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_outputs(std::make_unique<shell::ReportOutputs>(session, messages, this))
{
    setObjectName(QStringLiteral("Tfrm_faxposta"));
    setWindowTitle(QStringLiteral("Fax ve Posta Takip Programı"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    btn_yeni = button(this, "btn_yeni", QStringLiteral("  Yeni F2]   "));
    btn_kaydet = button(this, "btn_kaydet", QStringLiteral("Kaydet [F5]    "));
    btn_iptal = button(this, "btn_iptal", QStringLiteral(" İptal [F3]  "));
    btn_sil = button(this, "btn_sil", QStringLiteral("Sil"), QStringLiteral("Kayıt Sil"));
    btn_excel = button(this, "btn_excel", QStringLiteral("Excel e Aktar"));
    btn_disariyaver = button(this, "btn_disariyaver", QStringLiteral("Dışarıya Ver"));
    btn_kapat = button(this, "btn_kapat", QStringLiteral("   Kapat"));
    cmb_hizlimenu = shell::quickMenuBox(this, [this](const QString& key) {
        if (m_opener) m_opener->OpenQuickMenuModule(key, this);
    });
    btn_faxara = button(this, "btn_faxara", QStringLiteral("Fax Ara"));
    btn_postaara = button(this, "btn_postaara", QStringLiteral("Posta Ara"));
    btn_kargoara = button(this, "btn_kargoara", QStringLiteral("Kargo Ara"));
    for (QPushButton* b :
         {btn_yeni, btn_kaydet, btn_iptal, btn_sil, btn_excel, btn_disariyaver, btn_faxara, btn_postaara, btn_kargoara})
        bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(cmb_hizlimenu);
    bar->addWidget(btn_kapat);
    layout->addLayout(bar);

    PageControl1 = new QTabBar(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The tabs go in before currentChanged is connected. The first tab added becomes the current
    // one, and a connected bar would start a list before the panel and grid exist.
    for (const QString& p : DocumentLog::pages()) PageControl1->addTab(p);
    layout->addWidget(PageControl1);

    // The entry panel: every column of the log, the pick lists where the log offers them.
    const QStringList names = pickListFax(session.ctx.programyolu);
    auto* panel = new QGridLayout;
    // The column name serves as the object name, the key in m_editors and the name looked up in
    // the log's records. Labels hold Turkish letters and are read as UTF-8. Row and col count
    // pairs of label and editor, not grid cells.
    const struct {
        const char* column;
        const char* label;
        int row;
        int col;
    } fields[] = {
        {"EVRAKNO", "No", 0, 0},
        {"GONDERENADI", "Kimden", 1, 0},
        {"GONDERILENADI", "Kime", 2, 0},
        {"GONDERILENFIRMA", "Firma Adı", 3, 0},
        {"GONDERILENADRES", "Adres", 4, 0},
        {"GONDERILENTEL", "Tel", 5, 0},
        {"ACIKLAMA", "Icerik", 6, 0},
        {"GONDERMETARIHI", "Gönderilme Tarihi", 0, 1},
        {"GONDERMESAATI", "Saat", 1, 1},
        {"GELISTARIHI", "GelişTarihi", 2, 1},
        {"GELISSAATI", "Saat", 3, 1},
        {"TESLIMALANADI", "Teslim Alan", 4, 1},
        {"TESLIMTARIHI", "Tarih", 5, 1},
        {"TESLIMSAATI", "Saat", 6, 1},
        {"GIDISSEKLI", "Evrak Türü", 0, 2},
        {"ODEMEDURUMU", "Ödeme Şekli", 1, 2},
        {"TURARI", "Tutar", 2, 2},
        {"ISLEMYERI", "İşlem Yeri", 3, 2},
        {"ISLEMYAPILDIMI", "İşlem Yapıldı mı?", 4, 2},
        {"ISLEMETARIHI", "Tarihi", 5, 2},
        {"ISLEMIYAPAN", "İşlemi Yapan", 6, 2},
    };
    for (const auto& f : fields) {
        const QString column = QString::fromLatin1(f.column);
        QWidget* editor = nullptr;
        if (column == QLatin1String("GIDISSEKLI"))
            editor = comboFax(this, DocumentLog::documentKinds());
        else if (column == QLatin1String("ODEMEDURUMU"))
            editor = comboFax(this, DocumentLog::payments());
        else if (column == QLatin1String("ISLEMYERI"))
            editor = comboFax(this, DocumentLog::places());
        else if (column == QLatin1String("ISLEMYAPILDIMI"))
            editor = comboFax(this, {QStringLiteral("E"), QStringLiteral("H")});
        else if (column == QLatin1String("TESLIMALANADI") || column == QLatin1String("ISLEMIYAPAN"))
            editor = comboFax(this, names);
        else {
            auto* e = new QLineEdit(this);
            if (column == QLatin1String("EVRAKNO")) e->setReadOnly(true);
            // The ending picks the kind of box: TESLIMTARIHI gets the date box, TESLIMSAATI the
            // time one.
            if (column.endsWith(QLatin1String("TARIHI"))) makeTypedBox(e);
            if (column.endsWith(QLatin1String("SAATI"))) makeTypedBox(e, TypedBox::Time);
            editor = e;
        }
        editor->setObjectName(column);
        // showValues and panelValues walk this map, so a column added to the table above is both
        // shown and read back without further code.
        m_editors.insert(column, editor);
        auto* label = new QLabel(QString::fromUtf8(f.label), this);
        // Kept because showPage renames this label for the page.
        if (column == QLatin1String("EVRAKNO")) lbl_evrakno = label;
        // A pair takes two grid columns. GONDERMESAATI at row 1, col 1 puts its label in grid
        // column 2 and its editor in column 3.
        panel->addWidget(label, f.row, f.col * 2);
        panel->addWidget(editor, f.row, f.col * 2 + 1);
    }
    btn_firmabul = button(this, "btn_firmabul", QStringLiteral("Firma Bulma"));
    // The fields end at row 6, so row 7 is free below the editors of the first column.
    panel->addWidget(btn_firmabul, 7, 1);
    layout->addLayout(panel);

    pnl_filtre = new QWidget(this);
    auto* filter = new QGridLayout(pnl_filtre);
    filter->setContentsMargins(0, 0, 0, 0);
    const auto dateBox = [this](const char* name) {
        QLineEdit* e = lineEdit(pnl_filtre, name);
        makeTypedBox(e);
        e->setMaximumWidth(90);
        return e;
    };
    edt_filtre_tarih1 = dateBox("edt_filtre_tarih1");
    edt_filtre_tarih2 = dateBox("edt_filtre_tarih2");
    edt_filtre_gelis1 = dateBox("edt_filtre_gelis1");
    edt_filtre_gelis2 = dateBox("edt_filtre_gelis2");
    edt_filtre_gidis1 = dateBox("edt_filtre_gidis1");
    edt_filtre_gidis2 = dateBox("edt_filtre_gidis2");
    edt_filtre_islem1 = dateBox("edt_filtre_islem1");
    edt_filtre_islem2 = dateBox("edt_filtre_islem2");
    edt_filtre_teslim1 = dateBox("edt_filtre_teslim1");
    edt_filtre_teslim2 = dateBox("edt_filtre_teslim2");
    edt_filtre_gonderen = lineEdit(pnl_filtre, "edt_filtre_gonderen");
    edt_filtre_alici = lineEdit(pnl_filtre, "edt_filtre_alici");
    edt_filtre_firma = lineEdit(pnl_filtre, "edt_filtre_firma");
    const auto named = [](QComboBox* c, const char* name) {
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    cmb_filtre_kayitturu =
        named(comboFax(pnl_filtre, {QStringLiteral("FAX"), QStringLiteral("POSTA"), QStringLiteral("KARGO")}),
              "cmb_filtre_kayitturu");
    cmb_filtre_evrakturu = named(comboFax(pnl_filtre, DocumentLog::documentKinds()), "cmb_filtre_evrakturu");
    cmb_filtre_odeme = named(comboFax(pnl_filtre, DocumentLog::payments()), "cmb_filtre_odeme");
    cmb_filtre_teslimalan = named(comboFax(pnl_filtre, names), "cmb_filtre_teslimalan");
    cmb_filtre_islemiyapan = named(comboFax(pnl_filtre, names), "cmb_filtre_islemiyapan");
    cmb_filtre_islemdurumu =
        named(comboFax(pnl_filtre, {QStringLiteral("E"), QStringLiteral("H")}), "cmb_filtre_islemdurumu");
    cmb_filtre_islemyeri = named(comboFax(pnl_filtre, DocumentLog::places()), "cmb_filtre_islemyeri");
    btn_listele = button(pnl_filtre, "btn_listele", QStringLiteral("Listele"));
    // Five date ranges on the first row, the names and lists on the next two.
    const QList<std::tuple<QString, QLineEdit*, QLineEdit*>> ranges{
        {QStringLiteral("Kayıt Tarihi"), edt_filtre_tarih1, edt_filtre_tarih2},
        {QStringLiteral("GelişTarihi"), edt_filtre_gelis1, edt_filtre_gelis2},
        {QStringLiteral("GidişTarihi"), edt_filtre_gidis1, edt_filtre_gidis2},
        {QStringLiteral("İşlem Tarihi"), edt_filtre_islem1, edt_filtre_islem2},
        {QStringLiteral("Teslim Tarihi"), edt_filtre_teslim1, edt_filtre_teslim2}};
    auto* dates = new QHBoxLayout;
    for (const auto& [label, from, to] : ranges) {
        dates->addWidget(new QLabel(label, pnl_filtre));
        dates->addWidget(from);
        dates->addWidget(new QLabel(QStringLiteral("-"), pnl_filtre));
        dates->addWidget(to);
    }
    dates->addStretch(1);
    filter->addLayout(dates, 0, 0, 1, 12);
    const QList<std::pair<QString, QWidget*>> boxes{{QStringLiteral("Gönderen"), edt_filtre_gonderen},
                                                    {QStringLiteral("Alıcı"), edt_filtre_alici},
                                                    {QStringLiteral("Firma Adı"), edt_filtre_firma},
                                                    {QStringLiteral("Kayıt Türü"), cmb_filtre_kayitturu},
                                                    {QStringLiteral("Evrak Türü"), cmb_filtre_evrakturu},
                                                    {QStringLiteral("Ödeme Şekli"), cmb_filtre_odeme},
                                                    {QStringLiteral("Teslim Alan"), cmb_filtre_teslimalan},
                                                    {QStringLiteral("İşlemi Yapan"), cmb_filtre_islemiyapan},
                                                    {QStringLiteral("İşlem Durumu"), cmb_filtre_islemdurumu},
                                                    {QStringLiteral("İşlem Yeri"), cmb_filtre_islemyeri}};
    // Five pairs to a row, starting below the dates. For i = 7 the row is 1 + 7 / 5 = 2 and the
    // label column (7 % 5) * 2 = 4, with the box in column 5. The pairs end at column 9, which
    // leaves column 10 for the button.
    for (int i = 0; i < boxes.size(); ++i) {
        filter->addWidget(new QLabel(boxes.at(i).first, pnl_filtre), 1 + i / 5, (i % 5) * 2);
        filter->addWidget(boxes.at(i).second, 1 + i / 5, (i % 5) * 2 + 1);
    }
    filter->addWidget(btn_listele, 2, 10);
    layout->addWidget(pnl_filtre);

    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setMessages(&m_messages);
    layout->addWidget(DBGrid1, 1);

    // The bar has already moved when this signal comes, so page() gives the new page.
    connect(PageControl1, &QTabBar::currentChanged, this, [this](int) { showPage(page()); });
    connect(btn_yeni, &QPushButton::clicked, this, [this] { btn_yeniClick(); });
    connect(btn_kaydet, &QPushButton::clicked, this, [this] { btn_kaydetClick(); });
    connect(btn_iptal, &QPushButton::clicked, this, [this] { btn_iptalClick(); });
    connect(btn_sil, &QPushButton::clicked, this, [this] { btn_silClick(); });
    connect(btn_firmabul, &QPushButton::clicked, this, [this] { btn_firmabulClick(); });
    connect(btn_listele, &QPushButton::clicked, this, [this] { btn_listeleClick(); });
    // The three search buttons take their kind by position, so they depend on the order of
    // DocumentLog::pages(): fax, post, cargo.
    const QStringList kinds = DocumentLog::pages();
    connect(btn_faxara, &QPushButton::clicked, this, [this, kinds] { findEntry(kinds.value(0)); });
    connect(btn_postaara, &QPushButton::clicked, this, [this, kinds] { findEntry(kinds.value(1)); });
    connect(btn_kargoara, &QPushButton::clicked, this, [this, kinds] { findEntry(kinds.value(2)); });
    connect(btn_excel, &QPushButton::clicked, this, [this] { m_outputs->excelAktar2(*m_list, windowTitle()); });
    connect(btn_disariyaver, &QPushButton::clicked, this,
            [this] { m_outputs->disariyaVer([this] { return DBGrid1->exportRows(); }, windowTitle()); });
    connect(btn_kapat, &QPushButton::clicked, this, &QDialog::reject);
    const struct {
        const char* keys;
        QPushButton* button;
    } shortcuts[] = {{"F2", btn_yeni}, {"F5", btn_kaydet}, {"F3", btn_iptal}};
    // The keys click the button instead of calling the method, so a disabled button also turns off
    // its key.
    for (const auto& s : shortcuts)
        connect(new QShortcut(QKeySequence(QString::fromLatin1(s.keys)), this), &QShortcut::activated, s.button,
                &QPushButton::click);
    // Moving to another row refills the panel, and text typed there but not saved gives way to the
    // values of the new row.
    connect(m_list.get(), &Dataset::currentRowChanged, this, [this](int) { showCurrent(); });

    // These are the columns btn_firmabulClick reads from the card; a further one used there must
    // be asked for here as well.
    pickAccount = [this](QWidget* parent) {
        return pickAccountValues(m_session, m_messages, parent, {}, false,
                                 {"FIRMA_ADI", "ADRES", "ILCE", "IL", "TEL1", "CEP_TEL"});
    };
    // The kind travels with the key because findEntry needs it to find the right page for an entry
    // that is not in the current list.
    pickEntry = [this]() -> std::optional<std::pair<qint64, QString>> {
        shell::PickerWindow picker(m_session, m_messages, DocumentLog::pickerDefinition(), this);
        picker.setObjectName(QStringLiteral("Tfrm_evraktakibiarama"));
        const std::optional<shell::PickedRow> row = picker.pick();
        if (!row) return std::nullopt;
        return std::pair{row->integer(QStringLiteral("KAYITNO")), row->text(QStringLiteral("KAYITTURU"))};
    };
    // The first tab is already current, so showPage does not wait for currentChanged and lists at
    // once.
    showPage(DocumentLog::pages().first());
    resize(1150, 700);
}

// Defined here, where Dataset and ReportOutputs are complete types, as deleting them through
// unique_ptr needs.
Tfrm_faxposta::~Tfrm_faxposta() = default;

// Returns true when the picked entry ended up as the current row. The page changes before the
// picker opens, so a cancelled search still leaves the user on that page. If "Fax Ara" yields an
// entry of kind POSTA, the first locate misses, the POSTA page is listed and the second locate
// looks there.
bool Tfrm_faxposta::findEntry(const QString& page)
{
    showPage(page);
    if (!pickEntry) return false;
    const auto picked = pickEntry();
    if (!picked) return false;
    // An entry of another kind is shown on its own page, one of no page on "TÜMÜ".
    if (!m_list->locate(QStringLiteral("KAYITNO"), picked->first)) {
        // Blanks around the stored kind would make the comparison with the page names fail.
        const QString kind = picked->second.trimmed();
        showPage(DocumentLog::pages().contains(kind) ? kind : DocumentLog::kAll);
        if (!m_list->locate(QStringLiteral("KAYITNO"), picked->first)) return false;
    }
    // The panel is filled here so that it does not depend on locate reporting a row change.
    showCurrent();
    return true;
}

// Gives an empty string when no tab is current, since value() accepts an index out of range.
QString Tfrm_faxposta::page() const
{
    return DocumentLog::pages().value(PageControl1->currentIndex());
}

// Works in two passes when the tab has to change. Going from FAX to KARGO, the first call moves
// the bar and returns; currentChanged then calls again with KARGO, the index matches and the list
// is loaded once. A name that is no page skips the move and reloads the current tab.
void Tfrm_faxposta::showPage(const QString& name)
{
    const int index = static_cast<int>(DocumentLog::pages().indexOf(name));
    if (index >= 0 && PageControl1->currentIndex() != index) {
        PageControl1->setCurrentIndex(index);  // lists through currentChanged
        return;
    }
    pnl_filtre->setVisible(name == DocumentLog::kAll);
    // The number is named after the page's kind.
    static const QHash<QString, QString> numberCaptions{{QStringLiteral("FAX"), QStringLiteral("Fax  no")},
                                                        {QStringLiteral("POSTA"), QStringLiteral("Posta No")},
                                                        {QStringLiteral("KARGO"), QStringLiteral("Kargo No")}};
    // Pages without a caption of their own, such as the one for all kinds, fall back to "No".
    if (lbl_evrakno) lbl_evrakno->setText(numberCaptions.value(name, QStringLiteral("No")));
    // reload prefers a set filter to the page's list, so the filter must go first or the new page
    // would show the old selection.
    m_filter.reset();
    reload(0);
}

// Opens the list again and goes to the entry with this key. Key 0, or a key that is not in the
// list, leads to the first row; that happens when a saved entry no longer matches the filter in
// use.
void Tfrm_faxposta::reload(qint64 key)
{
    runReportingErrors(m_messages, [&] {
        // The grid is detached while the statement changes and the rows are read, and gets the
        // dataset back once it is complete.
        DBGrid1->setDataset(nullptr);
        (m_filter ? m_log.filtered(*m_filter) : m_log.list(page())).openIn(*m_list);
        m_list->fetchAll();
        DBGrid1->setDataset(m_list.get());
        for (const columns::TableColumn& c : DocumentLog::records().columns()) DBGrid1->setCaption(c.name, c.caption);
        if (key == 0 || !m_list->locate(QStringLiteral("KAYITNO"), key)) m_list->first();
    });
    // Stands outside the guarded block, so the panel is brought in line with the dataset even
    // after a reported error.
    showCurrent();
}

void Tfrm_faxposta::showCurrent()
{
    if (!m_list->isOpen() || m_list->isEmpty()) {
        // Without a row the panel gets a fresh entry of the page, so no values of an earlier row
        // stay behind.
        showValues(m_log.newEntry(page()));
        return;
    }
    RecordValues r = DocumentLog::records().fromDataset(*m_list);
    // btn_silClick deletes by this key and panelValues carries it into the save, so it must belong
    // to the row on show.
    r.key = m_list->value(QStringLiteral("KAYITNO")).toLongLong();
    showValues(r);
}

// Remembers the record before writing the boxes; m_row is what panelValues starts from. Dates and
// times share one column type and differ in format: a value at 14:05 shows as "14:05" in
// GELISSAATI. An invalid date or a null number leaves its box empty.
void Tfrm_faxposta::showValues(const RecordValues& r)
{
    m_row = r;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        const QVariant v = r.values.value(it.key());
        const columns::TableColumn* c = DocumentLog::records().column(it.key());
        QString text;
        if (c && c->type == columns::ColumnType::Date)
            text = v.toDateTime().isValid() ? v.toDateTime().toString(isTime(it.key()) ? kTime : kDate) : QString();
        else if (c && c->type == columns::ColumnType::Number)
            text = v.isNull() ? QString() : displayformat::formatField(it.key(), v);
        else
            text = v.toString();
        setText(it.key(), text);
    }
}

// A column without an editor is ignored: the lookup gives null, and both casts then give null too.
void Tfrm_faxposta::setText(const QString& column, const QString& text)
{
    QWidget* w = m_editors.value(column);
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
    if (auto* b = qobject_cast<QComboBox*>(w)) b->setCurrentText(text);
}

// Begins with a copy of m_row, so the key and any value without an editor survive the save.
// Returns nothing when a date or number is refused, and the caller must then stop.
std::optional<RecordValues> Tfrm_faxposta::panelValues()
{
    RecordValues r = m_row;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        QString text;
        if (auto* e = qobject_cast<QLineEdit*>(it.value())) text = e->text().trimmed();
        if (auto* b = qobject_cast<QComboBox*>(it.value())) text = b->currentText().trimmed();
        const columns::TableColumn* c = DocumentLog::records().column(it.key());
        // An emptied box becomes a null value, not an empty text, and skips both conversions
        // below.
        QVariant v = text.isEmpty() ? QVariant() : QVariant(text);
        if (c && c->type == columns::ColumnType::Date && !text.isEmpty()) {
            if (isTime(it.key())) {
                const QTime t = QTime::fromString(text, kTime);
                // The box shows just the time, so the day comes from the stored value. With 14:05
                // typed, an entry that has a day keeps it; one without gets kDayZero at 14:05.
                const QDate day = r.values.value(it.key()).toDateTime().date();
                v = t.isValid() ? QVariant(QDateTime(day.isValid() ? day : displayformat::kDayZero, t)) : QVariant();
            } else {
                auto* box = qobject_cast<QLineEdit*>(it.value());
                // A line edit is handed over as a box and a combo box as text, since the reader
                // takes either.
                const std::optional<QDate> d =
                    box ? shell::typedinput::date(box, m_messages) : shell::typedinput::date(text, m_messages);
                // Two results differ here: no value means the input was refused and ends the save,
                // while an invalid QDate means there is no date and is stored as null.
                if (!d) return std::nullopt;
                v = d->isValid() ? QVariant(QDateTime(*d, QTime(0, 0))) : QVariant();
            }
        }
        if (c && c->type == columns::ColumnType::Number && !text.isEmpty()) {
            auto* box = qobject_cast<QLineEdit*>(it.value());
            const std::optional<double> n =
                box ? shell::typedinput::number(box, m_messages) : shell::typedinput::number(text, m_messages);
            if (!n) return std::nullopt;
            v = *n;
        }
        r.set(it.key(), v);
    }
    return r;
}

// Nothing is written yet. The current row of the list stays where it is, which is how
// btn_iptalClick finds its way back.
void Tfrm_faxposta::btn_yeniClick()
{
    showValues(m_log.newEntry(page()));
}

// If reading the panel or saving fails with an error, the list is not reloaded and the typed text
// stays. Otherwise the list reloads at the key the save returned, even when the outcome is not
// Done and the method returns false.
bool Tfrm_faxposta::btn_kaydetClick()
{
    const std::optional<RecordValues> typed = panelValues();
    if (!typed) return false;
    shell::RecordOutcome outcome;
    if (!runReportingErrors(m_messages, [&] { outcome = m_log.save(*typed); })) return false;
    reload(outcome.key);
    return outcome.status == shell::RecordOutcome::Status::Done;
}

void Tfrm_faxposta::btn_iptalClick()
{
    // The dataset still holds the stored values, so refilling the panel from it drops the typed
    // ones without a reload.
    showCurrent();
}

bool Tfrm_faxposta::btn_silClick()
{
    // Key 0 marks an entry that is not stored yet. It is tested first, so the question does not
    // come up for such an entry.
    if (m_row.key == 0 || !m_messages.confirmDelete(QStringLiteral("Kayıt Silinsin mi?"))) return false;
    if (!runReportingErrors(m_messages, [&] { m_log.remove(m_row.key); })) return false;
    reload(0);
    return true;
}

// The target depends on the page. On the page for all kinds the company name goes to the filter,
// on FAX it goes to the panel alone, and on the other pages the address and phones follow.
void Tfrm_faxposta::btn_firmabulClick()
{
    if (!pickAccount) return;
    const auto card = pickAccount(this);
    if (!card) return;
    const auto value = [&](const char* c) { return card->value(QString::fromLatin1(c)); };
    if (page() == DocumentLog::kAll) {
        edt_filtre_firma->setText(value("FIRMA_ADI"));
        return;
    }
    setText(QStringLiteral("GONDERILENFIRMA"), value("FIRMA_ADI"));
    if (page() == QLatin1String("FAX")) return;
    // The parts are joined with single blanks, so "Cadde 5", "Bornova" and "İzmir" give "Cadde 5
    // Bornova İzmir". A missing last part leaves a blank at the end, which panelValues trims.
    setText(QStringLiteral("GONDERILENADRES"),
            value("ADRES") + QLatin1Char(' ') + value("ILCE") + QLatin1Char(' ') + value("IL"));
    setText(QStringLiteral("GONDERILENTEL"), value("TEL1") + QLatin1Char(' ') + value("CEP_TEL"));
}

// Collects the filter in a local copy, so a refused date leaves m_filter and the list as they
// were.
bool Tfrm_faxposta::btn_listeleClick()
{
    // A date the shared reader cannot read is refused at its box: the list never drops it without a word.
    DocumentLogFilter f;
    // Pairs a field of f with its box, so one loop can read the ten dates; the pointers stay valid
    // because f outlives the loop.
    const std::pair<QDate*, QLineEdit*> dates[] = {
        {&f.enteredFrom, edt_filtre_tarih1},    {&f.enteredTo, edt_filtre_tarih2},
        {&f.receivedFrom, edt_filtre_gelis1},   {&f.receivedTo, edt_filtre_gelis2},
        {&f.sentFrom, edt_filtre_gidis1},       {&f.sentTo, edt_filtre_gidis2},
        {&f.processedFrom, edt_filtre_islem1},  {&f.processedTo, edt_filtre_islem2},
        {&f.deliveredFrom, edt_filtre_teslim1}, {&f.deliveredTo, edt_filtre_teslim2}};
    for (const auto& [day, box] : dates) {
        const std::optional<QDate> typed = shell::typedinput::date(box, m_messages);
        if (!typed) return false;
        *day = *typed;
    }
    f.sender = edt_filtre_gonderen->text();
    f.addressee = edt_filtre_alici->text();
    f.company = edt_filtre_firma->text();
    f.logKind = cmb_filtre_kayitturu->currentText();
    f.documentKind = cmb_filtre_evrakturu->currentText();
    f.payment = cmb_filtre_odeme->currentText();
    f.receiver = cmb_filtre_teslimalan->currentText();
    f.processor = cmb_filtre_islemiyapan->currentText();
    f.processed = cmb_filtre_islemdurumu->currentText();
    f.place = cmb_filtre_islemyeri->currentText();
    // From here on reload uses this filter, also after a save or delete, until showPage resets it.
    m_filter = f;
    reload(0);
    return true;
}

}  // namespace nor::messaging

/*
 * Runs the progress payments window: a grid of payments, a tabbed form for the current one, and
 * the commands that create, copy, change, save and delete it. The form's state is `m_row` plus the
 * editors: `fill` sets both, and `readControls` reads the editors back over `m_row`. While the
 * record is locked the form follows the grid; once it is opened for change, the grid is disabled
 * and the form keeps its values until a save or a cancel. Database work and calculation go through
 * `ProgressPayments`, and a save, copy or delete reloads the list.
 */
#include "tfrm_hakedis.h"
#include "displayformat.h"

#include "accountpicker.h"
#include "commandbar.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "messages.h"
#include "pickerwindow.h"
#include "requests/accountrequests.h"
#include "tfrm_farkliolan.h"
#include "tfrm_santiyeara.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::contracts {

using columns::RecordValues;
using shell::RecordOutcome;
using shell::Right;

namespace {

using Kind = RecordFields::Kind;
using Field = RecordFields::Field;

// Items are separated by "|". The craftsman's and the site's unit boxes both use this list, so the
// two sides of a payment offer the same units.
const char* const kUnits = "MT|M2|M3|MTÜL|KM|KG|TON";
const char* const kCurrencies = "TL|USD|EURO";

// Each of these field lists is built once, on first use, and feeds one block of the form. A column
// may stand in one list only, because editors are later looked up by column name. Entries that
// give just the column leave kind and caption to the defaults of `Field`.
const QList<Field>& headFields()
{
    static const QList<Field> fields = {
        {"KAYITNO", Kind::ReadOnly, nullptr, "Kayıtno:"},
        {"KAYITTARIHI", Kind::Line, nullptr, "Kayıt Tarihi:"},
        {"KILIT", Kind::Flag, nullptr, "Kilit:"},
    };
    return fields;
}

// The craftsman's code and title are read-only because they come as a pair from an account card,
// through `UstaAraClick`; typing one of them could separate the title from its code.
const QList<Field>& craftsmanFields()
{
    static const QList<Field> fields = {
        {"HAKEDISUSTAKODU", Kind::ReadOnly, nullptr, "Usta Kodu:"},
        {"HAKEDISUSTAUNVANI", Kind::ReadOnly},
        {"HAKEDISTARIHI", Kind::Line, nullptr, "Hakediş Tarihi:"},
        {"HAKEDISKESIMTARIHI"},
        {"HAKEDISMIKTAR"},
        {"HAKEDISBIRIM", Kind::List, kUnits},
        {"HAKEDISEN"},
        {"HAKEDISBOY"},
        {"HAKEDISYUKSEKLIK"},
        {"HAKEDISBIRIMFIYAT"},
        {"HAKEDISKDVORANI"},
        {"HAKEDISKDV", Kind::ReadOnly},
        {"HAKEDISTOPLAMTUTAR", Kind::ReadOnly},
        {"HAKEDISFARKYUZDE"},
        {"HAKEDISFARKTUTARI", Kind::ReadOnly},
        {"HAKEDISOZELTUTAR"},
        {"HAKEDISNAKLIYETUTARI"},
        {"HAKEDISGENELTOPLAM", Kind::ReadOnly, nullptr, "Genel Toplam:"},
        {"USTAPARABIRIMI", Kind::List, kCurrencies},
        {"HAKEDISUSTACH", Kind::Flag},
    };
    return fields;
}

const QList<Field>& moreFields()
{
    static const QList<Field> fields = {
        {"BASLAMATARIHI"},
        {"BITISTARIHI"},
        {"YAPILISGUNSAYISI", Kind::ReadOnly, nullptr, "Yapılış Süresi:"},
        {"TESLIMALAN", Kind::Line, nullptr, "Teslim Alan:"},
        {"HAKEDISVEREN", Kind::Line, nullptr, "Hakediş Veren:"},
        {"KONTROLUYAPAN", Kind::Line, nullptr, "Kontrolu Yapan:"},
        {"HAKEDISOZELKOD"},
        {"GRUPKODU"},
        {"ISGRUBU"},
        {"HAKEDISACIKLAMA"},
        {"GENELACIKLAMA", Kind::Line, nullptr, "Genel Açıklama:"},
    };
    return fields;
}

// The site's number and name and its account pair are read-only too. `SantiyeAraClick` sets all
// four, while `SahibiAraClick` replaces the account pair and leaves the site as it is.
const QList<Field>& siteFields()
{
    static const QList<Field> fields = {
        {"SANTIYENO", Kind::ReadOnly, nullptr, "Şantiye No:"},
        {"SANTIYEADI", Kind::ReadOnly},
        {"SANTIYECARIKODU", Kind::ReadOnly, nullptr, "Şantiye Carikodu:"},
        {"SANTIYECARIUNVAN", Kind::ReadOnly},
        {"SANTIYEBLOK", Kind::Line, nullptr, "Blok"},
        {"SANTIYEKAT", Kind::Line, nullptr, "Kat"},
        {"SANTIYEDAIRE", Kind::Line, nullptr, "Daire:"},
        {"SANTIYEMAHAL", Kind::Line, nullptr, "Mahali"},
        {"SANTIYEMIKTAR", Kind::Line, nullptr, "Miktar:"},
        {"SANTIYEBIRIM", Kind::List, kUnits},
        {"SANTIYEBIRIMFIYAT", Kind::Line, nullptr, "Birim Fiyat:"},
        {"SANTIYEKDVORANI", Kind::Line, nullptr, "Kdv%"},
        {"SANTIYEKDVTUTARI", Kind::ReadOnly},
        {"SANTIYETOPLAMTUTAR", Kind::ReadOnly, nullptr, "Toplam Tutar:"},
        {"SANTIYEPARABIRIMI", Kind::List, kCurrencies},
        {"SANTIYECH", Kind::Flag, nullptr, "Şantiye CH:"},
    };
    return fields;
}

// Shown on the second tab. POZNO and POZTANIMI can be typed, and a double-click on either opens
// the position search through `eventFilter`.
const QList<Field>& extraFields()
{
    static const QList<Field> fields = {
        {"POZNO", Kind::Line, nullptr, "Poz Kodu - Adı"},
        {"POZTANIMI", Kind::Line, nullptr, ""},
        {"POZKITAPKODU"},
        {"POZBOLUMADI"},
        {"KARORANI"},
        {"KARTUTARI"},
        {"SANTIYEFIYATFARKTUTARI"},
        {"HAKEDISODEMEDURUMU", Kind::List, "YAPILDI|YAPILMADI", "Usta Ödeme "},
        {"SANTIYEODEMEDURUMU", Kind::List, "ALINDI|ALINMADI"},
        {"HAKEDISDURUM", Kind::List, "TAMAMLANDI|BEKLİYOR|KEŞİF|İPTAL"},
        {"SOZLESMEMIKTARI"},
        {"ARTISMIKTARI"},
        {"SOZLESMEBIRIMFIYATI"},
        {"SOZLESMETUTARI"},
        {"KESIFBILGISI"},
    };
    return fields;
}

}  // namespace

// Static because the constructor passes the result to the base class, at a time when no member of
// this window exists yet.
shell::ModuleWindowDefinition Tfrm_hakedis::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = QStringLiteral("hakedis");
    d.windowKey = QStringLiteral("hakedis");
    d.caption = QStringLiteral("HAKEDİŞ");
    d.gridLayoutFile = QStringLiteral("HAKEDISTABLOAYAR.ini");
    d.texts.rowLocked = QStringLiteral(
        "Kayıt Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işlem için Hakediş Modülünde Tam Yetki Sahibi "
        "Yetkilidir.");
    // "Hakediş Raporları": a layout of the report chooser over the payments the list shows.
    d.shared = {shell::shared::tableTools(), shell::shared::quickMenu(),
                shell::shared::report()
                    .withCaption(QStringLiteral("Hakediş Raporları"))
                    .withKey({})
                    .inMenu(QStringLiteral("Raporlar"))
                    .named(QStringLiteral("HakedisRaporlari1"))};
    // One value picker for each of these eleven columns, with the column name given both as the
    // field to fill and as the source in the `hakedis` table. POZNO and POZTANIMI are left out,
    // since `eventFilter` gives them their own search.
    for (const char* column :
         {"SANTIYEMAHAL", "HAKEDISACIKLAMA", "HAKEDISOZELKOD", "GRUPKODU", "ISGRUBU", "SANTIYEBLOK", "HAKEDISDURUM",
          "POZBOLUMADI", "POZKITAPKODU", "HAKEDISODEMEDURUMU", "SANTIYEODEMEDURUMU"})
        d.shared << shell::shared::valuePicker(QLatin1String(column), QStringLiteral("hakedis"), QLatin1String(column));
    return d;
}

// The order matters: the pages and commands are built before the lock signal is connected, because
// `followLock` uses the buttons, the menu action and the tabs without testing for null. The event
// filter comes last, as the POZNO and POZTANIMI editors exist only after `buildPages`.
Tfrm_hakedis::Tfrm_hakedis(shell::Session& session, Messages& messages, shell::ProgressPaymentsRequest request,
                           QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent),
      m_session(session),
      m_request(std::move(request)),
      m_fields(ProgressPayments::records(), displayformat::columnCaption(QStringLiteral("KAYITNO")))
{
    setObjectName(QStringLiteral("Tfrm_hakedis"));
    setDoneMessages(DoneMessages::StatusBar);
    resize(1260, 880);
    buildPages();
    buildCommands();
    connect(&dataset(), &Dataset::currentRowChanged, this, [this](int) { rowChanged(); });
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this](bool locked) { followLock(locked); });
    // The grid is for choosing, not typing; changes go through the form. Whole-row, extended
    // selection lets the user mark several payments, which `SecilenleriGetirClick` collects with
    // `selectedRows`.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const char* box : {"POZNO", "POZTANIMI"}) m_fields.editor(QLatin1String(box))->installEventFilter(this);
}

Tfrm_hakedis::~Tfrm_hakedis() = default;

// Made anew for each call, so it works with the rights and login context as they stand at that
// moment. The window keeps no book of its own.
ProgressPayments Tfrm_hakedis::book() const
{
    return ProgressPayments(m_session.db, m_session.ctx, rights());
}

// Turns the single panel inherited from the base window into the first of two tabs. It relies on
// the window's layout being a `QVBoxLayout` and on the panel having no layout yet, since Qt does
// not replace a layout already set on a widget.
void Tfrm_hakedis::buildPages()
{
    auto* windowLayout = qobject_cast<QVBoxLayout*>(layout());
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    // The tab widget takes the panel's place in the layout. Qt does not delete the replaced panel,
    // so it can be given the tab widget as parent and filled below.
    windowLayout->replaceWidget(panel, pages);
    panel->setParent(pages);
    // Returns the page's layout so that the caller can add a stretch beneath the fields.
    const auto page = [&](QWidget* w, const char* title, const QList<Field>& fields) {
        w->setObjectName(QString::fromUtf8(title));
        auto* pageLayout = new QVBoxLayout(w);
        pageLayout->addLayout(m_fields.build(w, fields, 4));
        return pageLayout;
    };
    panel->setObjectName(QStringLiteral("Hakediş Bilgileri"));
    auto* first = new QVBoxLayout(panel);
    first->addLayout(m_fields.build(panel, headFields(), 3));
    const auto group = [&](const char* name, const char* title, const QList<Field>& fields) {
        auto* box = new QGroupBox(QString::fromUtf8(title), panel);
        box->setObjectName(QString::fromLatin1(name));
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(4, 2, 4, 2);
        boxLayout->addLayout(m_fields.build(box, fields, 4));
        first->addWidget(box);
    };
    group("grp_usta", " Usta Hakediş Bilgileri ", craftsmanFields());
    group("grp_ek", " Ek Bilgiler ", moreFields());
    group("grp_santiye", " Şantiye Bilgileri ", siteFields());
    auto* picks = new QHBoxLayout;
    // Takes the member pointer by reference, so one call both stores the button and returns it for
    // `connect`.
    const auto pickButton = [&](QPushButton*& b, const char* name, const QString& text) {
        b = new QPushButton(text, panel);
        b->setObjectName(QString::fromLatin1(name));
        // Without this, Enter pressed in a field of a dialog could trigger the search button
        // instead of just ending the input.
        b->setAutoDefault(false);
        picks->addWidget(b);
        return b;
    };
    connect(pickButton(btn_santiyeara, "btn_santiyeara", QStringLiteral("Şantiye Ara")), &QPushButton::clicked, this,
            [this] { SantiyeAraClick(); });
    connect(pickButton(btn_sahibiara, "btn_sahibiara", QStringLiteral("Şantiye Carı Kart Arama")),
            &QPushButton::clicked, this, [this] { SahibiAraClick(); });
    connect(pickButton(btn_ustaara, "btn_ustaara", QStringLiteral("Usta Cari Kod Ara")), &QPushButton::clicked, this,
            [this] { UstaAraClick(); });
    picks->addStretch(1);
    first->addLayout(picks);
    first->addStretch(1);
    pages->addTab(panel, QStringLiteral("Hakediş Bilgileri"));
    auto* extra = new QWidget(pages);
    page(extra, "Ek Bilgiler", extraFields())->addStretch(1);
    pages->addTab(extra, QStringLiteral("Ek Bilgiler"));
    // `editingFinished` comes on Enter or when the focus leaves, not with each key, so a
    // half-typed number is not calculated. Amount fields whose editor is not a line edit are
    // skipped.
    for (const QString& column : ProgressPayments::amountFields())
        if (auto* e = qobject_cast<QLineEdit*>(m_fields.editor(column)))
            connect(e, &QLineEdit::editingFinished, this, [this] { amountLeft(); });
    grid->setMaximumHeight(260);
}

// `add` returns the new button, which the small lambda stores in the member before it is
// connected. The finished bar goes to position 0 of the window's layout, above the tabs.
void Tfrm_hakedis::buildCommands()
{
    auto* bar = new shell::CommandBar(this);
    const auto button = [&](QPushButton*& b, const char* name, const QString& text) {
        return b = bar->add(name, text);
    };
    connect(button(btn_kaydet, "btn_kaydet", QStringLiteral("Kaydet")), &QPushButton::clicked, this,
            [this] { btn_kaydetClick(); });
    connect(button(btn_yeni, "btn_yeni", QStringLiteral("Yeni Kayit")), &QPushButton::clicked, this,
            [this] { btn_yeniClick(); });
    connect(button(btn_iptal, "btn_iptal", QStringLiteral("İptal")), &QPushButton::clicked, this,
            [this] { btn_iptalClick(); });
    connect(button(btn_degistir, "btn_degistir", QStringLiteral("Değiştir")), &QPushButton::clicked, this,
            [this] { btn_degistirClick(); });
    connect(button(btn_sil, "btn_sil", QStringLiteral("Kayit Sil")), &QPushButton::clicked, this,
            [this] { btn_silClick(); });
    connect(button(btn_kopya, "btn_kopya", QStringLiteral("Kopyasını Oluştur")), &QPushButton::clicked, this,
            [this] { KopyaClick(); });
    connect(button(btn_ustahareket, "btn_ustahareket", QStringLiteral("Ustanın Tüm Carı Hareketleri")),
            &QPushButton::clicked, this, [this] { UstaHareketClick(); });
    linkWindow(btn_ustahareket, accounts::LedgerWindowRequest::kWindowClass);
    connect(button(btn_kapat, "btn_kapat", QStringLiteral("Kapat")), &QPushButton::clicked, this, [this] { close(); });
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, bar);
    SecilenleriGetir1 = Diger1->addAction(QStringLiteral("Seçilenleri Getir"));
    SecilenleriGetir1->setObjectName(QStringLiteral("SecilenleriGetir1"));
    connect(SecilenleriGetir1, &QAction::triggered, this, [this] { SecilenleriGetirClick(); });
}

// Returning true consumes the double-click, so the line edit does not also select a word. All
// other events go on to the base class, which may be filtering for its own purposes.
bool Tfrm_hakedis::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (watched == m_fields.editor(QStringLiteral("POZNO")) ||
                                                         watched == m_fields.editor(QStringLiteral("POZTANIMI")))) {
        PozAraClick();
        return true;
    }
    return RecordWindow::eventFilter(watched, event);
}

void Tfrm_hakedis::loadData()
{
    m_fields.formatList(dataset());
    setWindowTitle(QStringLiteral("HAKEDİŞ             N O R E L S A             ŞİRKET : ") +
                   m_session.ctx.aktifsirketkodu);
    // The maximized bit is added to the present state, so other state flags survive.
    setWindowState(windowState() | Qt::WindowMaximized);
    openList();
}

// The site number of the opening request is passed on each time, so a reload after a save or
// delete keeps the same scope. A key of 0 asks for no particular row.
void Tfrm_hakedis::openList(qint64 key)
{
    showList(book().list(m_request.santiyeno), key);
}

// Narrows the list to the rows marked in the grid. It works only while the record is locked,
// because a new list would change the row under an open form.
bool Tfrm_hakedis::SecilenleriGetirClick()
{
    if (!isRecordLocked() || !hasRecord()) return false;
    QList<qint64> keys;
    const int keyColumn = dataset().fieldIndex(QStringLiteral("KAYITNO"));
    // Model rows are used directly as dataset rows, so the current row does not move while keys
    // are read. Marking rows 2 and 5 collects the KAYITNO of those two; a sorting proxy between
    // grid and dataset would break this match.
    for (const QModelIndex& row : grid->selectionModel()->selectedRows())
        keys << dataset().value(row.row(), keyColumn).toLongLong();
    const std::optional<columns::ListStatement> statement = book().selected(keys);
    if (!statement) {
        messages().warning(QStringLiteral("Listelenecek kayıtları tabloda seçiniz."));
        return false;
    }
    showList(*statement, 0);
    return true;
}

// The one place where a statement becomes the visible list, for the normal list as well as the
// marked rows. A database error is shown to the user and goes no further.
void Tfrm_hakedis::showList(const columns::ListStatement& statement, qint64 key)
{
    // Stored before the query runs, so it names the statement last asked for even when opening it
    // fails.
    m_shown = statement;
    try {
        statement.openIn(dataset());
        // All rows are fetched before `locate` and `rowCount`, so the count shown in the status
        // bar covers the whole result and not just the rows read so far.
        dataset().fetchAll();
        if (auto* model = qobject_cast<DatasetModel*>(grid->model())) {
            model->setCaption(QStringLiteral("KAYITNO"), m_fields.caption(QStringLiteral("KAYITNO")));
            for (const columns::TableColumn& c : ProgressPayments::records().columns())
                model->setCaption(c.name, c.caption);
            // `fieldIndex` is negative for a column the statement does not return; the test keeps
            // such a value from reaching the grid.
            for (const char* hidden : {"SIRKETKODU", "YAPILISSURESI"})
                if (const int i = dataset().fieldIndex(QString::fromLatin1(hidden)); i >= 0)
                    grid->setColumnHidden(i, true);
            // Without the right to see amounts, columns are hidden by their type and not by a list
            // of names, so a numeric column added to the table later is covered without a change
            // here.
            if (!rights().has(Right::CARITUTARGOR))
                for (const columns::TableColumn& c : ProgressPayments::records().columns())
                    if (c.type == columns::ColumnType::Number)
                        if (const int i = dataset().fieldIndex(c.name); i >= 0) grid->setColumnHidden(i, true);
        }
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        statusBar->showMessage(QStringLiteral("Kayıt Sayısı: ") + QString::number(dataset().rowCount()));
        // Called directly so that the form matches the new list without depending on a row-change
        // signal; an empty result clears it.
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

// Leaves the form alone while the record is open, since refilling it would overwrite what the user
// has typed. With no row at hand, an empty record is filled in, which keeps the last payment from
// lingering on screen.
void Tfrm_hakedis::rowChanged()
{
    if (!isRecordLocked()) return;
    RecordValues r;
    if (hasRecord()) {
        r = ProgressPayments::records().fromDataset(dataset());
        r.key = dataset().value(QStringLiteral("KAYITNO")).toLongLong();
    }
    fill(r);
}

// `m_row` and the editors have to change together, because `readControls` starts from `m_row`;
// setting one alone would mix two payments.
void Tfrm_hakedis::fill(const RecordValues& row)
{
    m_row = row;
    m_fields.fill(row);
}

// The values are read on top of `m_row`, which also supplies the record's key. Callers that pass
// no list do not learn of unreadable input; `saveRecord` passes one and refuses the save when it
// is not empty.
RecordValues Tfrm_hakedis::readControls(QStringList* problems) const
{
    return m_fields.read(m_row, problems);
}

// List and form are enabled in turn, never together: locked means the grid, its search and the
// new, delete and copy buttons work, while unlocked means only the tab pages do. This keeps the
// current row fixed while its values are being edited.
void Tfrm_hakedis::followLock(bool locked)
{
    for (QPushButton* b : {btn_yeni, btn_sil, btn_kopya}) b->setEnabled(locked);
    SecilenleriGetir1->setEnabled(locked);
    grid->setEnabled(locked);
    Arama1->setEnabled(locked);
    for (int i = 0; i < pages->count(); ++i) pages->widget(i)->setEnabled(!locked);
}

// `isOpen` is tested first, so a dataset that is not open is never asked whether it is empty.
bool Tfrm_hakedis::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty();
}

// This is the stored lock, KILIT equal to "E" on the current row of the list. It differs from
// `isRecordLocked`, which says whether the form is closed for editing.
bool Tfrm_hakedis::recordLocked()
{
    return hasRecord() && dataset().asString(QStringLiteral("KILIT")) == QLatin1String("E");
}

// Reads the form, recalculates and writes the results back, including the read-only totals. The
// lock test matters because an editor can also report the end of editing when it loses the focus
// as the form closes.
void Tfrm_hakedis::amountLeft()
{
    if (isRecordLocked()) return;
    RecordValues r = readControls();
    ProgressPayments::compute(r);
    fill(r);
}

// The key is fetched before the form is touched, so a database error leaves the payment on screen
// as it was. The first tab is brought forward, where the main fields are.
RecordOutcome Tfrm_hakedis::newRecord()
{
    qint64 key = 0;
    if (!runReportingErrors(messages(), [&] { key = book().nextKey(); })) return RecordOutcome::nothing();
    pages->setCurrentIndex(0);
    fill(book().newPayment(key));
    return RecordOutcome::ok();
}

// The question is skipped when the save is part of moving on from a change, as `savingByChange`
// reports. Unreadable fields are then gathered and refused together, one to a line, before
// anything reaches the database.
RecordOutcome Tfrm_hakedis::saveRecord(bool isNew)
{
    if (!savingByChange() && !messages().question(ProgressPayments::kSaveQuestion)) return RecordOutcome::nothing();
    QStringList problems;
    const RecordValues row = readControls(&problems);
    if (!problems.isEmpty()) return RecordOutcome::refused(problems.join(QLatin1Char('\n')));
    return book().save(row, isNew);
}

// Deletes by the key of the row the form shows, which `rowChanged` keeps equal to the grid's
// current row while the record is locked.
RecordOutcome Tfrm_hakedis::removeRecord()
{
    return book().remove(m_row.key);
}

// The list is read again and placed on the saved key, so a new payment becomes the current row.
void Tfrm_hakedis::afterSave(const RecordOutcome& outcome)
{
    openList(outcome.key);
}

void Tfrm_hakedis::afterRemove(const RecordOutcome&)
{
    openList();
}

void Tfrm_hakedis::afterChangeStarted() {}

// Drops the typed values by refilling from the dataset's current row. This has an effect only once
// the record is locked again, since `rowChanged` returns at once while it is open.
void Tfrm_hakedis::afterCancel()
{
    rowChanged();
}

// Common last step of the searches. The record must first accept a picked value; the form is then
// read, the chosen columns are replaced and everything is filled back, so other unsaved entries
// stay. Nothing is recalculated here.
bool Tfrm_hakedis::takePicked(const std::function<void(RecordValues&)>& take)
{
    if (!openForPickedValue()) return false;
    RecordValues r = readControls();
    take(r);
    fill(r);
    return true;
}

// When `pickSite` is set, it stands in for the picker window and must give number, name, account
// code and account title in that order. A cancelled choice or a list shorter than four changes
// nothing.
bool Tfrm_hakedis::SantiyeAraClick()
{
    std::optional<QStringList> site;
    if (pickSite) {
        site = pickSite();
    } else {
        shell::PickerWindow picker(m_session, messages(), sitePickerDefinition(), this);
        picker.setObjectName(QStringLiteral("Tfrm_santiyeara"));
        if (const std::optional<shell::PickedRow> row = picker.pick())
            site = QStringList{row->text(QStringLiteral("PROJENO")), row->text(QStringLiteral("PROJEADI")),
                               row->text(QStringLiteral("PROJESAHIBICARIKODU")),
                               row->text(QStringLiteral("PROJESAHIBICARIUNVAN"))};
    }
    if (!site || site->size() < 4) return false;
    return takePicked([&](RecordValues& r) {
        r.set(QStringLiteral("SANTIYENO"), site->at(0));
        r.set(QStringLiteral("SANTIYEADI"), site->at(1));
        r.set(QStringLiteral("SANTIYECARIKODU"), site->at(2));
        r.set(QStringLiteral("SANTIYECARIUNVAN"), site->at(3));
    });
}

// Returns the code first and the title second, the same shape as the `pickAccount` hook, so
// callers can treat both sources alike.
static std::optional<QStringList> pickCodeAndTitle(shell::Session& session, Messages& messages, QWidget* parent,
                                                   const QString& caption)
{
    accounts::AccountPickRequest request;
    request.caption = caption;
    const auto chosen = accounts::pickAccount(session, messages, parent, request);
    if (!chosen) return std::nullopt;
    return QStringList{chosen->carikod, chosen->firmaAdi};
}

// The lock is tested before the search opens, so no one picks an account that could not be
// entered. `UstaAraClick` follows the same steps but fills the craftsman's pair.
bool Tfrm_hakedis::SahibiAraClick()
{
    if (isRecordLocked()) return false;
    const QString caption = QStringLiteral("Şantiye Cari Arama");
    const auto card = pickAccount ? pickAccount(caption) : pickCodeAndTitle(m_session, messages(), this, caption);
    if (!card || card->size() < 2) return false;
    return takePicked([&](RecordValues& r) {
        r.set(QStringLiteral("SANTIYECARIKODU"), card->at(0));
        r.set(QStringLiteral("SANTIYECARIUNVAN"), card->at(1));
    });
}

bool Tfrm_hakedis::UstaAraClick()
{
    if (isRecordLocked()) return false;
    const QString caption = QStringLiteral("Usta Cari Arama");
    const auto card = pickAccount ? pickAccount(caption) : pickCodeAndTitle(m_session, messages(), this, caption);
    if (!card || card->size() < 2) return false;
    return takePicked([&](RecordValues& r) {
        r.set(QStringLiteral("HAKEDISUSTAKODU"), card->at(0));
        r.set(QStringLiteral("HAKEDISUSTAUNVANI"), card->at(1));
    });
}

bool Tfrm_hakedis::PozAraClick()
{
    if (isRecordLocked()) return false;
    std::optional<QStringList> position;
    if (pickPosition) {
        position = pickPosition();
    } else {
        shell::Tfrm_farkliolan picker(m_session, messages(), this);
        picker.inputs.tablo = QStringLiteral("hakedis");
        picker.inputs.alan = QStringLiteral("POZNO");
        picker.inputs.mod = QStringLiteral("hakedis1");
        // Both values are copied out of the picker's current row here, because the picker and its
        // dataset are destroyed at the end of this block. An accepted pick over an empty result
        // leaves `position` unset.
        if (picker.pick() && !picker.t_ara().isEmpty())
            position = QStringList{picker.t_ara().asString(QStringLiteral("POZNO")),
                                   picker.t_ara().asString(QStringLiteral("POZTANIMI"))};
    }
    if (!position || position->size() < 2) return false;
    return takePicked([&](RecordValues& r) {
        r.set(QStringLiteral("POZNO"), position->at(0));
        r.set(QStringLiteral("POZTANIMI"), position->at(1));
    });
}

// Copies the stored payment and opens the copy for change. An edit in progress is turned away
// first, because the copy is made from the key alone and would not contain unsaved values.
bool Tfrm_hakedis::KopyaClick()
{
    if (!rights().has(Right::YENIKAYIT)) {
        messages().warning(QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:YeniKayıt)"));
        return false;
    }
    if (!isRecordLocked()) {
        messages().warning(QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin."));
        return false;
    }
    if (!hasRecord() || m_row.key <= 0) return false;
    RecordOutcome outcome;
    if (!runReportingErrors(messages(), [&] { outcome = book().copy(m_row.key); })) return false;
    if (!outcome.done()) return report(outcome);
    // The list must stand on the copy before the change command runs, as that command works on the
    // current row; otherwise the original would be opened. The success message waits until the
    // copy is really open.
    openList(outcome.key);
    // The copy is open for change; its rows are posted when it is saved.
    if (!btn_degistirClick()) return false;
    messages().information(outcome.message);
    return true;
}

// Opens the account movements of the craftsman on the current payment. Without a row, or without
// the right to see amounts, it ends silently; a code of nothing but spaces counts as empty, and
// the user is warned and taken to the field.
bool Tfrm_hakedis::UstaHareketClick()
{
    if (!hasRecord() || !rights().has(Right::CARITUTARGOR)) return false;
    const QString code = m_row.text(QStringLiteral("HAKEDISUSTAKODU")).trimmed();
    if (code.isEmpty()) {
        messages().warning(QStringLiteral("Usta Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz"));
        if (QWidget* w = m_fields.editor(QStringLiteral("HAKEDISUSTAKODU"))) w->setFocus();
        return false;
    }
    accounts::LedgerWindowRequest ledger;
    ledger.carikod = code;
    ledger.cariunvan = m_row.text(QStringLiteral("HAKEDISUSTAUNVANI"));
    return openWindow(ledger);
}

}  // namespace nor::contracts

/*
 * Copies records from one company to another: accounts, stock, notes, cheques, contracts and the
 * tables listed by RowCopyTransfer. Each kind has a page on the common frame of buildFrame, which
 * leads from source company and filters through target company and options to preview and copy.
 * The controls are read into a filter, and preview loads its rows into the dataset behind the
 * grid. The copy methods first pass through mayCopy, which refuses without an open, non-empty
 * preview. The transfer classes do the copying, and their outcome is shown as a message.
 */
#include "tfrm_devir.h"

#include "accountpicker.h"
#include "adminpickers.h"
#include "columnchoices.h"
#include "database.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "menuparameters.h"
#include "messages.h"
#include "tfrm_farkliolan.h"
#include "tfrm_stokkodu_arama.h"
#include "transaction.h"
#include "typedinput.h"
#include "windowrules.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::admin {

const QString Tfrm_devir::kBackupNotice =
    QStringLiteral("UYARI  : DEVİR İŞLEMLERİ YAPMADAN ÖNCE HER İHTİMALE KARŞIN DATALARINIZ YEDEKLEMEYI UNUTMAYIN ");

// The path is shown with the separators of the platform, so the user can look for the file as the
// system writes it.
QString Tfrm_devir::backupNotice(const QString& databasePath)
{
    // The menu's backup command is closed: the notice says how to take one by hand.
    return kBackupNotice + QStringLiteral("\n\n") +
           QStringLiteral(
               "\"Sistem › Yedekleme\" komutu bu programda kapalıdır. Yedek almak için tüm kullanıcılar "
               "programdan çıktıktan sonra veritabanı dosyasını (%1) başka bir klasöre kopyalayın. Devir, "
               "kaynak şirketin kayıtlarını değiştirmez; hedef şirketin kayıtları yalnız \"Hedef Şirketteki "
               "Tüm Kayıtları Sil\" işaretlendiğinde silinir.")
               .arg(QDir::toNativeSeparators(databasePath));
}

namespace {

QLabel* stepLabel(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    return l;
}

// Qt makes the first item current, so a list that begins with an empty string starts without a
// choice. The box is editable unless told otherwise, so a value outside the list can be typed, and
// currentText then returns the typed text.
QComboBox* choice(QWidget* parent, const char* name, const QStringList& items, bool editable = true)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(editable);
    c->addItems(items);
    return c;
}

// With First the blank item is selected from the start, because the first item added to an empty
// box becomes current. With Last a column would be selected, so the caller has to move to the
// blank itself, as buildContractPage does.
enum class Blank { First, Last };

/// A sort box: a blank item (no order) where `blank` says, then `columns` under their headings.
QComboBox* orderChoice(QWidget* parent, const char* name, const QStringList& columns, Blank blank)
{
    // The box is not editable and shows headings, so the filter methods read it through
    // chosenColumn and not by its text.
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    if (blank == Blank::First) c->addItem(QString());
    addColumnChoices(c, columns);
    if (blank == Blank::Last) c->addItem(QString());
    return c;
}

QLineEdit* box(QWidget* parent, const char* name, bool readOnly = false)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    return e;
}

}  // namespace

// The constructor calls this in its initialiser list, before the base class exists, so it may not
// touch anything of the window. showsGrid is off because the pages bring grids of their own.
shell::ModuleWindowDefinition Tfrm_devir::windowDefinition()
{
    shell::ModuleWindowDefinition definition;
    definition.moduleKey = QStringLiteral("devir");
    definition.windowKey = QStringLiteral("devir");
    definition.caption = QStringLiteral("Devir İşlemleri");
    definition.showsGrid = false;
    return definition;
}

// Each model is built on the raw pointer of its dataset. Members are initialised in the order in
// which the class declares them, so each dataset has to be declared before its model. That order
// also destroys the model first.
Tfrm_devir::Tfrm_devir(shell::Session& session, Messages& messages, QWidget* parent)
    : ModuleWindow(session, messages, windowDefinition(), parent),
      m_preview(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_previewModel(std::make_unique<DatasetModel>(m_preview.get())),
      m_stockPreview(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_stockModel(std::make_unique<DatasetModel>(m_stockPreview.get()))
{
    setObjectName(QStringLiteral("frm_devir"));
    // The work is done with the buttons on the pages, so these commands are hidden, as are the
    // panel and lbl_kilit below. They still exist, and code that refers to them keeps working.
    for (QAction* a : {Kaydet1, Yeni1, Sil1, ptal1, Degistir1, Arama1, ExceleAktar1, Notlar1}) a->setVisible(false);
    panel->hide();
    lbl_kilit->hide();
    pages = new QTabWidget(this);
    pages->addTab(buildAccountPage(), QStringLiteral("Cari"));
    pages->addTab(buildStockPage(), QStringLiteral("Stok"));
    // The six names must stand in the order buildFrame reads them: source box, its button, target
    // box, its button, preview button, copy button. A swap would still compile but give the
    // controls each other's object names.
    const char* noteNames[6] = {"edt_sirketkodu3", "BitBtn13", "edt_sirketkodu5", "BitBtn16", "BitBtn18", "BitBtn17"};
    const char* chequeNames[6] = {"edt_sirketkodu4", "BitBtn15", "Edit3", "BitBtn19", "BitBtn22", "BitBtn21"};
    // The kind has to be set before the page is built, since buildPaperPage chooses captions,
    // object names and sort columns by it.
    notes.kind = PaperTransfer::Kind::Note;
    cheques.kind = PaperTransfer::Kind::Cheque;
    pages->addTab(buildPaperPage(notes, noteNames, QStringLiteral("Senet KARTLARI Transfer ET")),
                  QStringLiteral("Senet"));
    pages->addTab(buildPaperPage(cheques, chequeNames, QStringLiteral("Cek KARTLARI Transfer ET")),
                  QStringLiteral("Cek"));
    otherPages = new QTabWidget(this);
    otherPages->setObjectName(QStringLiteral("pgc_diger"));
    for (const RowCopyMember& m : RowCopyTransfer::members()) {
        // Held through a pointer because buildRowPage puts the address of the page into its button
        // handlers. The address stays the same when rowPages grows and when the pointer is moved
        // into it.
        auto page = std::make_unique<RowPage>();
        // This points into the list that members() returns, so that list has to outlive the
        // window; previews and copies read it on later clicks.
        page->member = &m;
        otherPages->addTab(buildRowPage(*page), m.page);
        rowPages.push_back(std::move(page));
    }
    // Inserted after the loop, so that the contract page comes second, behind the first page from
    // members(). Callers should look for a page by title or widget, since positions in otherPages
    // do not match those in rowPages.
    otherPages->insertTab(1, buildContractPage(), QStringLiteral("Sözleşme"));
    pages->addTab(otherPages, QStringLiteral("Diğer"));
    // The pages go into the base window's own layout at the place it reserves for the body. This
    // relies on that layout being a QBoxLayout; with another kind the cast would give null.
    auto* main = qobject_cast<QBoxLayout*>(layout());
    main->insertWidget(bodyPosition(), pages, 1);
    // The three pickers are replaceable functions. Buttons and the event filter look them up at
    // the moment of use, so one that is set after construction takes effect, and an empty one acts
    // like a cancelled choice.
    chooseCompany = [this] { return pickCompanyCode(this->session(), this->messages(), this); };
    pickCode = [this](Pick kind, const QString& company) -> std::optional<std::pair<QString, QString>> {
        if (kind == Pick::Stock) return stock::pickStockCodeAndName(this->session(), this->messages(), this);
        if (kind == Pick::Account) return accounts::pickAccountCodeAndTitle(this->session(), this->messages(), this);
        // The target's accounts, listed for the target company; the signed-in company stays as it is.
        shell::Session target{this->session().db, this->session().ctx};
        target.ctx.aktifsirketkodu = company;
        return accounts::pickAccountCodeAndTitle(target, this->messages(), this);
    };
    pickDistinctValue = [this](const QString& table, const QString& column) {
        return shell::pickDistinctValue(this->session(), this->messages(), this, table, column);
    };
    // The filter boxes that offer the values a column already holds.
    const QString firmalar = QStringLiteral("firmalar"), stok = QStringLiteral("stok");
    // The pages must be built by now, because their boxes are used here. The list mixes line edits
    // and combo boxes, so the cast in the first pair fixes the element type as QWidget* for all
    // the others.
    for (const auto& [box, column] : {std::pair{static_cast<QWidget*>(edt_ilgili), "ilgili"},
                                      {edt_il, "il"},
                                      {edt_cozelkod1, "ozelkod1"},
                                      {edt_cozelkod2, "ozelkod2"},
                                      {edt_KAYITTURU, "KAYITTURU"},
                                      {EDT_MUSTERITIPI, "MUSTERITIPI"}})
        offerValues(box, firmalar, QString::fromLatin1(column));
    for (const auto& [box, column] : {std::pair{edt_marka, "marka"},
                                      {edt_uretici, "uretici"},
                                      {edt_grupkodu, "grupkodu"},
                                      {edt_ozelkod1, "ozelkod1"},
                                      {edt_stokturu, "stokturu"},
                                      {edt_model, "model"},
                                      {edt_renk, "renk"}})
        offerValues(box, stok, QString::fromLatin1(column));
    // Both paper tables share the column names for state and exit kind; only the type column
    // differs, senetturu or cekturu.
    for (PaperPage* p : {&notes, &cheques}) {
        const QString table = p == &notes ? QStringLiteral("senetler") : QStringLiteral("cekler");
        offerValues(p->state, table, QStringLiteral("odemedurumu"));
        offerValues(p->type, table, p == &notes ? QStringLiteral("senetturu") : QStringLiteral("cekturu"));
        offerValues(p->exitKind, table, QStringLiteral("cikisturu"));
    }
    resize(1100, 700);
}

Tfrm_devir::~Tfrm_devir() = default;

// Puts a "..." button beside the field and returns the holder of both, which callers place in the
// grid instead of the field. The layout makes the holder the field's new parent. company and title
// may be null: without company the picker gets an empty code, and without title only the code is
// filled in.
QWidget* Tfrm_devir::withPicker(QLineEdit* field, const char* name, Pick kind, QLineEdit* company, QLineEdit* title)
{
    auto* holder = new QWidget(field->parentWidget());
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field, 1);
    auto* b = new QPushButton(QStringLiteral("..."), holder);
    b->setObjectName(QString::fromLatin1(name));
    // Enter presses an auto-default button in a Qt dialog. Turning this off keeps Enter in a field
    // from opening a search, and on the frame's buttons from starting a preview or a copy.
    b->setAutoDefault(false);
    b->setMaximumWidth(30);
    b->setToolTip(kind == Pick::Stock ? QStringLiteral("Stok Arama Yap") : QStringLiteral("Firma Arama Yap"));
    row->addWidget(b);
    // The company is read at the click and not when the page is built, so the list follows a
    // target company chosen later. A cancelled choice leaves both fields as they were.
    connect(b, &QPushButton::clicked, this, [this, field, kind, company, title] {
        const std::optional<std::pair<QString, QString>> chosen =
            pickCode ? pickCode(kind, company ? company->text() : QString()) : std::nullopt;
        if (!chosen) return;
        field->setText(chosen->first);
        if (title) title->setText(chosen->second);
    });
    return holder;
}

// Builds what the pages have in common and returns the places where a caller adds its own
// controls: filters, options and copyRow. source, target, count and view are the caller's own
// pointers and are set here, so they can be used only after the call. The callbacks stay in the
// button connections, so what they capture has to live as long as the page.
Tfrm_devir::PageFrame Tfrm_devir::buildFrame(QLineEdit*& source, QLineEdit*& target, const char* names[6],
                                             QLabel*& count, QTableView*& view, DatasetModel& model,
                                             const QString& copyCaption, const std::function<void()>& preview,
                                             const std::function<void()>& copy)
{
    // names: source, source button, target, target button, preview button, copy button.
    PageFrame f;
    f.page = new QWidget(this);
    auto* layout = new QVBoxLayout(f.page);
    // The reference to f is good only while buildFrame runs, which is enough for building the row.
    // The click handler inside outlives it and therefore captures the field pointer by value,
    // which is why the box must exist before companyRow is called.
    auto companyRow = [this, &f](QLineEdit* field, const char* buttonName) {
        auto* row = new QHBoxLayout;
        row->addWidget(field, 1);
        auto* b = new QPushButton(QStringLiteral("Şirket Kodu Ara "), f.page);
        b->setObjectName(QString::fromLatin1(buttonName));
        b->setToolTip(QStringLiteral("İlgili Arama Yap"));
        b->setAutoDefault(false);
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, field] {
            if (const auto code = chooseCompany ? chooseCompany() : std::nullopt) field->setText(*code);
        });
        return row;
    };
    // Both company boxes are read-only, so the user sets them through the company picker and
    // cannot mistype a code. A cancelled picker keeps the code that is there.
    source = box(f.page, names[0], true);
    target = box(f.page, names[2], true);
    // Grid rows: 0 and 1 are the source company, 2 the filters across both columns, 3 and 4 the
    // target company, 5 the options beside their step label. A page that needs more room adds rows
    // inside filters or options, which are grids themselves, and leaves these numbers alone.
    auto* steps = new QGridLayout;
    layout->addLayout(steps);
    steps->addWidget(stepLabel(f.page, QStringLiteral("1.Aşama")), 0, 0);
    steps->addWidget(new QLabel(QStringLiteral("Kaynak Şirket"), f.page), 1, 0);
    steps->addLayout(companyRow(source, names[1]), 1, 1);
    f.filters = new QGridLayout;
    steps->addLayout(f.filters, 2, 0, 1, 2);
    steps->addWidget(stepLabel(f.page, QStringLiteral("2.Aşama")), 3, 0);
    steps->addWidget(new QLabel(QStringLiteral("Hedef Şirket"), f.page), 4, 0);
    steps->addLayout(companyRow(target, names[3]), 4, 1);
    steps->addWidget(stepLabel(f.page, QStringLiteral("3.Aşama")), 5, 0);
    f.options = new QGridLayout;
    steps->addLayout(f.options, 5, 1);

    auto* previewRow = new QHBoxLayout;
    previewRow->addWidget(stepLabel(f.page, QStringLiteral("4.Aşama")));
    auto* previewButton = new QPushButton(QStringLiteral("Aktarılacakları Görüntüle"), f.page);
    previewButton->setObjectName(QString::fromLatin1(names[4]));
    previewButton->setAutoDefault(false);
    previewRow->addWidget(previewButton);
    // A placeholder until the first successful preview writes the row count here.
    count = new QLabel(QStringLiteral(",,,,,,,,,"), f.page);
    previewRow->addWidget(count);
    previewRow->addStretch(1);
    layout->addLayout(previewRow);
    view = new QTableView(f.page);
    // The view does not own the model, so the page or the window keeps it alive.
    view->setModel(&model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(view, 1);

    // The row starts as label, copy button, stretch. Callers insert their tick boxes from index 1
    // on, which puts them between the label and the button, so the user passes them before
    // copying.
    f.copyRow = new QHBoxLayout;
    f.copyRow->addWidget(stepLabel(f.page, QStringLiteral("5.Aşama")));
    auto* copyButton = new QPushButton(copyCaption, f.page);
    copyButton->setObjectName(QString::fromLatin1(names[5]));
    copyButton->setAutoDefault(false);
    f.copyRow->addWidget(copyButton);
    f.copyRow->addStretch(1);
    layout->addLayout(f.copyRow);
    connect(previewButton, &QPushButton::clicked, this, preview);
    connect(copyButton, &QPushButton::clicked, this, copy);
    return f;
}

namespace {

/// Caption and control pairs in two columns.
void addFilters(QGridLayout* grid, QWidget* page, std::initializer_list<std::pair<const char*, QWidget*>> filters)
{
    int i = 0;
    for (const auto& [caption, control] : filters) {
        // Two pairs go on a grid row, each taking two columns. The fourth pair has i = 3: row 3 /
        // 2 = 1, caption in column 2, control in column 3. An empty caption still takes its cell
        // and marks the second box of a range.
        grid->addWidget(new QLabel(QString::fromUtf8(caption), page), i / 2, (i % 2) * 2);
        grid->addWidget(control, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
}

QCheckBox* option(QWidget* page, const char* name, const QString& caption, bool ticked)
{
    auto* c = new QCheckBox(caption, page);
    c->setObjectName(QString::fromLatin1(name));
    c->setChecked(ticked);
    return c;
}

}  // namespace

QWidget* Tfrm_devir::buildAccountPage()
{
    const char* names[6] = {"edt_sirketkodu1", "BitBtn3", "edt_Sirketkodu2", "BitBtn1", "BitBtn2", "BitBtn4"};
    // buildFrame has to come first: it creates the page that is the parent of all boxes below, and
    // the label and grid that are named next. The lambdas drop the bool result, which is of use
    // only to direct callers.
    PageFrame f = buildFrame(
        edt_sirketkodu1, edt_Sirketkodu2, names, lbl_kayit_sayisi, DBGrid1, *m_previewModel,
        QStringLiteral("CARI KARTLARI Transfer ET"), [this] { BitBtn2Click(); }, [this] { BitBtn4Click(); });
    QWidget* page = f.page;
    lbl_kayit_sayisi->setObjectName(QStringLiteral("lbl_kayit_sayisi"));
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    edt_carikod1 = box(page, "edt_carikod1");
    edt_carikod2 = box(page, "edt_carikod2");
    edt_il = box(page, "edt_il");
    edt_ilgili = box(page, "edt_ilgili");
    edt_cozelkod1 = box(page, "edt_cozelkod1");
    edt_cozelkod2 = box(page, "edt_cozelkod2");
    ComboBox7 = choice(page, "ComboBox7", {QString(), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("S")});
    cmb_index1 = orderChoice(page, "cmb_index1", AccountTransfer::kOrderColumns, Blank::First);
    edt_Caridurumu = choice(page, "edt_Caridurumu", {QString(), QStringLiteral("AKTİF"), QStringLiteral("PASİF")});
    edt_KAYITTURU = choice(page, "edt_KAYITTURU",
                           {QString(), QStringLiteral("CARI KART"), QStringLiteral("REHBER"),
                            QStringLiteral("PERSONEL"), QStringLiteral("DİĞER")});
    EDT_PARABIRIMI = choice(page, "EDT_PARABIRIMI",
                            {QString(), QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")});
    EDT_MUSTERITIPI = choice(page, "EDT_MUSTERITIPI",
                             {QString(), QStringLiteral("ALICI"), QStringLiteral("SATICI"), QStringLiteral("GİDER")});
    // The twelve pairs fill grid rows 0 to 5. Their order decides the layout: the two account
    // codes come first, so both ends of the range share row 0.
    addFilters(f.filters, page,
               {{"Carı Kod 1- 2 ", withPicker(edt_carikod1, "BitBtn5", Pick::Account)},
                {"", withPicker(edt_carikod2, "BitBtn6", Pick::Account)},
                {"Bakiye Durumu", ComboBox7},
                {"İlgili", edt_ilgili},
                {"il", edt_il},
                {"Özel Kod 1", edt_cozelkod1},
                {"Özel Kod 2", edt_cozelkod2},
                {"Aktif/Pasif", edt_Caridurumu},
                {"C.Türü", edt_KAYITTURU},
                {"Para Birimi", EDT_PARABIRIMI},
                {"Müş.Tipi", EDT_MUSTERITIPI},
                {"Sıralama", cmb_index1}});
    CheckBox1 = option(page, "CheckBox1", QStringLiteral("Bakiyeleri Aktar"), false);
    f.options->addWidget(CheckBox1, 0, 0);
    // Starts unticked, so the target's existing records are deleted only when the user asks for
    // it.
    CheckBox2 = option(page, "CheckBox2", QStringLiteral("Hedef Şirketteki Tüm Kayıtları Sil"), false);
    f.copyRow->insertWidget(1, CheckBox2);
    return page;
}

QWidget* Tfrm_devir::buildStockPage()
{
    const char* names[6] = {"Edit1", "BitBtn7", "Edit4", "BitBtn10", "BitBtn11", "BitBtn12"};
    PageFrame f = buildFrame(
        Edit1, Edit4, names, lbl_kayit_sayisi2, DBGrid2, *m_stockModel, QStringLiteral("STOKLARI Transfer ET"),
        [this] { BitBtn11Click(); }, [this] { BitBtn12Click(); });
    QWidget* page = f.page;
    lbl_kayit_sayisi2->setObjectName(QStringLiteral("lbl_kayit_sayisi2"));
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    edt_stokno1 = box(page, "edt_stokno1");
    edt_stokno2 = box(page, "edt_stokno2");
    edt_marka = box(page, "edt_marka");
    edt_uretici = box(page, "edt_uretici");
    edt_grupkodu = box(page, "edt_grupkodu");
    edt_ozelkod1 = box(page, "edt_ozelkod1");
    edt_stokturu = box(page, "edt_stokturu");
    edt_model = box(page, "edt_model");
    edt_renk = box(page, "edt_renk");
    ComboBox1 = orderChoice(page, "ComboBox1", StockTransfer::kOrderColumns, Blank::First);
    ComboBox11 =
        choice(page, "ComboBox11", {QString(), QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")});
    // Eleven pairs here, so the last one, the sort box, stands alone on the left of row 5.
    addFilters(f.filters, page,
               {{"Stok Kod 1- 2 ", withPicker(edt_stokno1, "BitBtn8", Pick::Stock)},
                {"", withPicker(edt_stokno2, "BitBtn9", Pick::Stock)},
                {"Marka", edt_marka},
                {"Üretici", edt_uretici},
                {"Grup Kodu", edt_grupkodu},
                {"Özel Kod 1", edt_ozelkod1},
                {"Stok Turu", edt_stokturu},
                {"Model", edt_model},
                {"Renk", edt_renk},
                {"Para Birimi", ComboBox11},
                {"Sıralama", ComboBox1}});
    CheckBox3 = option(page, "CheckBox3", QStringLiteral("Bakiyeleri Aktar"), false);
    f.options->addWidget(CheckBox3, 0, 0);
    CheckBox4 = option(page, "CheckBox4", QStringLiteral("Hedef Şirketteki Tüm Kayıtları Sil"), false);
    // Ticked from the start, unlike the other options: earlier prices go along unless the user
    // takes the tick away.
    CheckBox5 = option(page, "CheckBox5", QStringLiteral("Önceki Fiyatlarıda Aktar"), true);
    // Inserting at 1 and then at 2 gives the order label, delete box, price box, copy button.
    f.copyRow->insertWidget(1, CheckBox4);
    f.copyRow->insertWidget(2, CheckBox5);
    return page;
}

// Serves notes and cheques alike; p.kind picks the object names and captions. The button handlers
// keep a reference to p, so p has to be a member of the window, as notes and cheques are, and not
// a local.
QWidget* Tfrm_devir::buildPaperPage(PaperPage& p, const char* names[6], const QString& copyCaption)
{
    const bool note = p.kind == PaperTransfer::Kind::Note;
    // The dataset is made before the model that points to it, and both before buildFrame, which
    // dereferences the model.
    p.preview = std::make_unique<Dataset>(session().db, session().db.defaultTransaction());
    p.model = std::make_unique<DatasetModel>(p.preview.get());
    PageFrame f = buildFrame(
        p.source, p.target, names, p.count, p.grid, *p.model, copyCaption, [this, &p] { previewPapers(p); },
        [this, &p] { copyPapers(p); });
    QWidget* page = f.page;
    // The dates are typed as text in boxes prepared by makeTypedBox; paperFilter turns them into
    // dates when a preview or copy starts.
    auto dateBox = [page] {
        auto* e = new QLineEdit(page);
        makeTypedBox(e);
        return e;
    };
    p.accountFrom = box(page, note ? "Edit2" : "Edit8");
    p.accountTo = box(page, note ? "Edit7" : "Edit9");
    p.dateFrom = dateBox();
    p.dateTo = dateBox();
    p.currency = choice(page, note ? "ComboBox12" : "ComboBox13",
                        {QString(), QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")});
    p.type = choice(page, note ? "cmb_senetturu" : "ComboBox5",
                    {QString(), QStringLiteral("FİRMA"), QStringLiteral("MÜŞTERİ")});
    p.state =
        choice(page, note ? "cmb_odemedurumu" : "ComboBox3",
               {QString(), QStringLiteral("PORTFÖY"), QStringLiteral("MÜŞTERİ"), QStringLiteral("FİRMA"),
                QStringLiteral("TAHSİL"), QStringLiteral("BANKA"), QStringLiteral("BANKA TAH."),
                QStringLiteral("TEMİNAT"), QStringLiteral("İADE"), QStringLiteral("CİRO"), QStringLiteral("AVUKAT")});
    p.exitKind = choice(page, note ? "cmb_cikisturu" : "ComboBox4",
                        {QString(), QStringLiteral("BANKA"), QStringLiteral("MÜŞTERİ"), QStringLiteral("TEMİNAT")});
    p.order = orderChoice(page, note ? "ComboBox2" : "ComboBox6", PaperTransfer::orderColumns(p.kind), Blank::First);
    addFilters(f.filters, page,
               {{"Giriş Carı Kod 1- 2 ", withPicker(p.accountFrom, note ? "BitBtn23" : "BitBtn25", Pick::Account)},
                {"", withPicker(p.accountTo, note ? "BitBtn24" : "BitBtn26", Pick::Account)},
                {"Vade Tarihi 1", p.dateFrom},
                {"Vade Tarihi 2", p.dateTo},
                {"Para Birimi", p.currency},
                {note ? "Senet Türü" : "Çek Türü", p.type},
                {note ? "Senet Durumu" : "Çek Durumu", p.state},
                {"Çıkış Türü", p.exitKind},
                {"Sıralama", p.order}});
    const QString word = note ? QStringLiteral("Senetler") : QStringLiteral("Cekler");
    p.withoutExit =
        option(page, note ? "CheckBox8" : "CheckBox12", QStringLiteral("Çıkış İşlemi Yapılmamış ") + word, false);
    p.withExit =
        option(page, note ? "CheckBox9" : "CheckBox13", QStringLiteral("Çıkış İşlemi Yapılmış ") + word, false);
    p.collected = option(page, note ? "CheckBox10" : "CheckBox14", QStringLiteral("Tahsilatı Yapılmış ") + word, false);
    p.notCollected =
        option(page, note ? "CheckBox11" : "CheckBox15", QStringLiteral("Tahsilatı Yapılmamış ") + word, false);
    // Taken after addFilters, so the tick boxes go below the filters. Nine pairs fill rows 0 to 4,
    // which makes this 5; the four boxes then take rows 5 and 6, each across a caption and a
    // control column.
    const int row = f.filters->rowCount();
    f.filters->addWidget(p.withoutExit, row, 0, 1, 2);
    f.filters->addWidget(p.withExit, row, 2, 1, 2);
    f.filters->addWidget(p.collected, row + 1, 0, 1, 2);
    f.filters->addWidget(p.notCollected, row + 1, 2, 1, 2);
    // The carry-over account of the target company, typed: the signed-in company stays as it is.
    p.carryAccount = box(page, note ? "edt_carikod3" : "Edit5");
    p.carryTitle = box(page, note ? "edt_cariunvan" : "Edit6");
    f.options->addWidget(new QLabel(QStringLiteral("Carı Kod"), page), 0, 0);
    // p.target is passed along so that the search lists accounts of the company the papers go to,
    // and p.carryTitle so that the title is filled together with the code.
    f.options->addWidget(
        withPicker(p.carryAccount, note ? "BitBtn14" : "BitBtn20", Pick::TargetAccount, p.target, p.carryTitle), 0, 1);
    f.options->addWidget(p.carryTitle, 0, 2);
    p.numberFromKey = option(page, note ? "CheckBox32" : "CheckBox33",
                             note ? QStringLiteral("Senet Kayıt noyu Senetno olarak işle")
                                  : QStringLiteral("Çek Kayıt noyu Özel Evrak No olarak işle"),
                             false);
    f.options->addWidget(p.numberFromKey, 1, 0, 1, 3);
    // What the carry-over account is for: a card of the target company standing for the papers carried over.
    f.options->addWidget(new QLabel(note ? QStringLiteral("Yeni Şirkette Örneğin SENET DEVİRLERİ  İsimli")
                                         : QStringLiteral("Yeni Şirkette Örneğin CEK DEVİRLERİ  İsimli"),
                                    page),
                         2, 0, 1, 2);
    f.options->addWidget(new QLabel(QStringLiteral(" Bir Cari Kart Acın ve Burada Onu Gösterin"), page), 2, 2);
    // Unticked from the start; only with the tick does copyPapers count the target's rows and ask
    // about deleting them.
    p.replace =
        option(page, note ? "CheckBox7" : "CheckBox17", QStringLiteral("Hedef Şirketteki Tüm Kayıtları Sil"), false);
    f.copyRow->insertWidget(1, p.replace);
    return page;
}

// Reads the page into a filter, or gives nothing when the dates cannot be read. Preview and copy
// both go through here, so they read the controls in the same way, and both stop with false on an
// empty result.
std::optional<PaperTransferFilter> Tfrm_devir::paperFilter(const PaperPage& p)
{
    // The result has one entry for each box in the order given, so at(0) is the start and at(1)
    // the end of the due date range.
    const std::optional<QList<QDate>> days = shell::typedinput::dates({p.dateFrom, p.dateTo}, messages());
    if (!days) return std::nullopt;
    PaperTransferFilter f;
    f.source = p.source->text();
    f.accountFrom = p.accountFrom->text();
    f.accountTo = p.accountTo->text();
    f.dateFrom = days->at(0);
    f.dateTo = days->at(1);
    f.currency = p.currency->currentText();
    f.type = p.type->currentText();
    f.state = p.state->currentText();
    f.exitKind = p.exitKind->currentText();
    f.withoutExit = p.withoutExit->isChecked();
    f.withExit = p.withExit->isChecked();
    f.collected = p.collected->isChecked();
    f.notCollected = p.notCollected->isChecked();
    f.order = chosenColumn(p.order);
    return f;
}

bool Tfrm_devir::previewPapers(PaperPage& p)
{
    const std::optional<PaperTransferFilter> f = paperFilter(p);
    if (!f) return false;
    // The SQL and its parameters come from the same filter object, so the placeholders and the
    // values match.
    return preview(*p.preview, PaperTransfer::previewSql(p.kind, *f), PaperTransfer::previewParams(p.kind, *f),
                   p.count);
}

bool Tfrm_devir::copyPapers(PaperPage& p)
{
    const QString target = p.target->text();
    // Read before any question is asked, so a bad date stops the copy before the user has
    // confirmed anything.
    const std::optional<PaperTransferFilter> filter = paperFilter(p);
    if (!filter) return false;
    PaperTransfer transfer(session().db, session().db.defaultTransaction(), p.kind);
    try {
        // Counted only when deletion is ticked and a target is chosen. Zero tells mayCopy that
        // nothing is to be deleted, and it then leaves out the notice and the second question. The
        // count runs inside the try because it is a query and can fail.
        const qint64 targetRows =
            p.replace->isChecked() && !target.trimmed().isEmpty() ? transfer.targetRows(target) : 0;
        if (!mayCopy(*p.preview, targetRows, target + PaperTransfer::targetHasRows(p.kind),
                     PaperTransfer::question(p.kind), PaperTransfer::nothingText(p.kind)))
            return false;
        PaperTransferOptions options;
        options.target = target;
        options.carryAccount = p.carryAccount->text();
        options.carryTitle = p.carryTitle->text();
        options.numberFromKey = p.numberFromKey->isChecked();
        options.replaceTarget = p.replace->isChecked();
        const TransferOutcome outcome = transfer.run(*filter, options);
        // A refusal is a normal result that carries its reason, unlike a DbError. The success text
        // depends on the paper kind, so reportCopy with its common text is not used here.
        if (!outcome.done()) {
            messages().warning(outcome.refusal);
            return false;
        }
        messages().information(PaperTransfer::doneText(p.kind));
        return true;
    } catch (const DbError& e) {
        messages().error(e.message());
    }
    return false;
}

// May run more than once: the tab visibility is set at each call, the backup notice appears only
// at the first.
void Tfrm_devir::loadData()
{
    // "Diğer" is offered only where the main menu shows the contract button.
    try {
        // The tab is hidden and not removed, so the pages in it stay built and rowPage still finds
        // them. If the parameters cannot be read, the tab keeps its state and the notice below
        // still follows.
        pages->setTabVisible(
            pages->indexOf(otherPages),
            shell::MenuParameters::load(session().db, session().db.defaultTransaction()).showContract());
    } catch (const DbError& e) {
        messages().error(e.message());
    }
    if (m_noticeShown) return;
    // Set before the message opens, so that another call while it is on the screen does not show
    // it twice.
    m_noticeShown = true;
    messages().information(backupNotice(session().db.path()));
}

// Registers a box so that a double click offers the values found in the given table column. A
// second call for the same box replaces its first entry.
void Tfrm_devir::offerValues(QWidget* box, const QString& table, const QString& column)
{
    QObject* target = box;
    // In an editable combo box the mouse events go to the inner line edit and not to the combo
    // itself. The filter is installed there, and m_distinct uses the same object as its key,
    // because that is what eventFilter receives.
    if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit()) target = combo->lineEdit();
    target->installEventFilter(this);
    m_distinct.insert(target, {table, column});
}

bool Tfrm_devir::eventFilter(QObject* watched, QEvent* event)
{
    // Only double clicks on registered boxes are handled; all else goes to the base class, which
    // may have event filters of its own.
    if (event->type() == QEvent::MouseButtonDblClick && m_distinct.contains(watched)) {
        // value() returns a copy, and the reference keeps it alive to the end of the block, so
        // table and column stay valid while the picker is open.
        const auto& [table, column] = m_distinct.value(watched);
        const std::optional<QString> value = pickDistinctValue ? pickDistinctValue(table, column) : std::nullopt;
        if (value) {
            if (auto* edit = qobject_cast<QLineEdit*>(watched)) edit->setText(*value);
        }
        // Consumed even when nothing was chosen, so the line edit does not go on to select the
        // word under the mouse.
        return true;
    }
    return ModuleWindow::eventFilter(watched, event);
}

// Builds a page from its description in p.member, which has to be set before. controls needs at
// least seven names: 0 to 5 go to buildFrame in its usual order, 6 names the delete box.
QWidget* Tfrm_devir::buildRowPage(RowPage& p)
{
    const RowCopyMember& m = *p.member;
    p.preview = std::make_unique<Dataset>(session().db, session().db.defaultTransaction());
    p.model = std::make_unique<DatasetModel>(p.preview.get());
    // names holds bare pointers into these byte arrays, so latin has to live until buildFrame
    // returns. The pointers are taken in a second loop, once the list is complete.
    QList<QByteArray> latin;
    for (int i = 0; i < 6; ++i) latin << m.controls.at(i).toLatin1();
    const char* names[6];
    for (int i = 0; i < 6; ++i) names[i] = latin.at(i).constData();
    // The handlers capture this pointer by value. It stays good because the constructor keeps the
    // page on the heap and only moves its owner.
    RowPage* page = &p;
    PageFrame f = buildFrame(
        p.source, p.target, names, p.count, p.grid, *p.model, m.copyCaption, [this, page] { previewRows(*page); },
        [this, page] { copyRows(*page); });
    int i = 0;
    for (const RowCopyFilter& filter : m.filters) {
        // The temporary byte array lives to the end of this statement, which is enough because
        // choice copies the name at once.
        QComboBox* c = choice(f.page, filter.control.toLatin1().constData(), filter.items);
        // The list may begin with a real value, which Qt would select. Clearing the text makes the
        // page start without that filter.
        c->setCurrentText(QString());
        f.filters->addWidget(new QLabel(filter.caption, f.page), i / 2, (i % 2) * 2);
        f.filters->addWidget(c, i / 2, (i % 2) * 2 + 1);
        // Filed under the control name, the key under which filterTexts hands the text to
        // RowCopyTransfer. Two filters with the same control name would overwrite each other.
        p.filters.insert(filter.control, c);
        if (filter.distinctValues) offerValues(c, m.table.toLower(), filter.column.toLower());
        ++i;
    }
    p.replace = new QCheckBox(m.deleteCaption, f.page);
    p.replace->setObjectName(m.controls.at(6));
    p.replace->setChecked(false);
    f.options->addWidget(p.replace, 0, 0);
    return f.page;
}

// Contracts do not fit the description used by buildRowPage: they add account and key ranges, a
// resume option and a ledger option, so the page is built by hand on the same frame.
QWidget* Tfrm_devir::buildContractPage()
{
    ContractPage& p = contracts;
    p.preview = std::make_unique<Dataset>(session().db, session().db.defaultTransaction());
    p.model = std::make_unique<DatasetModel>(p.preview.get());
    const char* names[6] = {"Edit10", "BitBtn27", "Edit13", "BitBtn30", "BitBtn32", "BitBtn31"};
    PageFrame f = buildFrame(
        p.source, p.target, names, p.count, p.grid, *p.model, QStringLiteral("SÖZLEŞMELERİ Transfer ET"),
        [this] { previewContracts(); }, [this] { copyContracts(); });
    p.accountFrom = box(f.page, "Edit11");
    p.accountTo = box(f.page, "Edit12");
    p.keyFrom = box(f.page, "Edit14");
    p.keyTo = box(f.page, "Edit15");
    p.result = choice(f.page, "ComboBox9", ContractTransfer::kResults);
    // kResults may begin with a real result, so the text is cleared; otherwise the first preview
    // would already be narrowed to it.
    p.result->setCurrentText(QString());
    p.otherResults = new QCheckBox(QStringLiteral("Farklı Olanlar"), f.page);
    p.otherResults->setObjectName(QStringLiteral("CheckBox21"));
    p.order = orderChoice(f.page, "ComboBox8", ContractTransfer::kOrderColumns, Blank::Last);
    // The blank item stands last in this box and has to be selected by hand, so that no sort order
    // is set at the start.
    p.order->setCurrentIndex(p.order->count() - 1);
    addFilters(f.filters, f.page,
               {{"Carı Kod 1- 2 ", withPicker(p.accountFrom, "BitBtn28", Pick::Account)},
                {"", withPicker(p.accountTo, "BitBtn29", Pick::Account)},
                {"Kayıt No", p.keyFrom},
                {"", p.keyTo},
                {"Sonuc", p.result},
                {"", p.otherResults},
                {"Sıralama", p.order}});
    offerValues(p.result, QStringLiteral("sozlesme"), QStringLiteral("SONUC"));
    p.resume = new QCheckBox(QStringLiteral("Kalan Yerden Başla"), f.page);
    p.resume->setObjectName(QStringLiteral("CheckBox31"));
    f.options->addWidget(p.resume, 0, 0);
    p.replace = new QCheckBox(QStringLiteral("Hedef Şirketteki Tüm Kayıtları Sil"), f.page);
    p.replace->setObjectName(QStringLiteral("CheckBox19"));
    p.replace->setChecked(false);
    p.closeLedger = new QCheckBox(QStringLiteral("C.H Atmayı Kapat"), f.page);
    p.closeLedger->setObjectName(QStringLiteral("CheckBox20"));
    // Ticked from the start, so the run receives closeLedger as true unless the user removes the
    // tick.
    p.closeLedger->setChecked(true);
    f.copyRow->insertWidget(1, p.replace);
    f.copyRow->insertWidget(2, p.closeLedger);
    return f.page;
}

// Reads the controls as they stand now. The key range is passed on as text; this method checks
// nothing.
ContractTransferFilter Tfrm_devir::contractFilter() const
{
    ContractTransferFilter f;
    f.source = contracts.source->text();
    f.accountFrom = contracts.accountFrom->text();
    f.accountTo = contracts.accountTo->text();
    f.keyFrom = contracts.keyFrom->text();
    f.keyTo = contracts.keyTo->text();
    f.result = contracts.result->currentText();
    f.otherResults = contracts.otherResults->isChecked();
    f.order = chosenColumn(contracts.order);
    return f;
}

bool Tfrm_devir::previewContracts()
{
    const ContractTransferFilter f = contractFilter();
    return preview(*contracts.preview, ContractTransfer::previewSql(f), ContractTransfer::previewParams(f),
                   contracts.count);
}

// Copies the previewed rows by key, where the other pages hand a filter to their transfer. The
// order of the preview therefore matters: start and stoppedAt are positions in this list and at
// the same time rows of the grid.
bool Tfrm_devir::copyContracts()
{
    ContractPage& p = contracts;
    // Also guarantees an open preview with at least one row, which the reading of the keys below
    // relies on.
    if (!mayCopy(*p.preview, 0, {}, ContractTransfer::kQuestion, ContractTransfer::kNothing)) return false;
    QList<qint64> keys;
    // The preview SQL has to deliver a KAYITNO column, since its values are the keys of the
    // contracts to copy.
    const int keyColumn = p.preview->fieldIndex(QStringLiteral("KAYITNO"));
    for (int r = 0; r < p.preview->rowCount(); ++r) keys << p.preview->value(r, keyColumn).toLongLong();
    // "Kalan Yerden Başla": from the row the preview stands on (where an earlier run stopped).
    const int start = p.resume->isChecked() ? std::max(0, p.grid->currentIndex().row()) : 0;
    ContractTransferOptions o;
    o.target = p.target->text();
    o.replaceTarget = p.replace->isChecked();
    o.closeLedger = p.closeLedger->isChecked();
    try {
        const ContractTransferOutcome out =
            ContractTransfer(session().db, session().db.defaultTransaction()).run(p.source->text(), keys, start, o);
        // Zero or more is the row at which the run stopped. The grid is moved there before the
        // message, so the user sees the contract concerned and can resume from it.
        if (out.stoppedAt >= 0) {
            p.grid->setCurrentIndex(p.model->index(out.stoppedAt, 0));
            messages().error(out.error);
            return false;
        }
        // Reached only when the run did not stop midway; a refusal can still be in the outcome,
        // which is why done() decides the result.
        reportCopy(out.outcome);
        return out.outcome.done();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
    return false;
}

// Looks the page up by the title its member description carries. An unknown title gives null, and
// so does the contract page, which is not in rowPages.
Tfrm_devir::RowPage* Tfrm_devir::rowPage(const QString& title)
{
    for (const auto& p : rowPages)
        if (p->member->page == title) return p.get();
    return nullptr;
}

namespace {

// Collects the filter texts by control name. Boxes left empty are included with an empty text, so
// RowCopyTransfer gets an entry for each filter of the page.
QHash<QString, QString> filterTexts(const Tfrm_devir::RowPage& p)
{
    QHash<QString, QString> out;
    for (auto it = p.filters.cbegin(); it != p.filters.cend(); ++it) out.insert(it.key(), it.value()->currentText());
    return out;
}

}  // namespace

bool Tfrm_devir::previewRows(RowPage& p)
{
    const QHash<QString, QString> filters = filterTexts(p);
    // Both calls get the same filters object, so the SQL and its parameters cannot differ by a
    // change in a box between them.
    return preview(*p.preview, RowCopyTransfer::previewSql(*p.member, filters),
                   RowCopyTransfer::previewParams(*p.member, p.source->text(), filters), p.count);
}

bool Tfrm_devir::copyRows(RowPage& p)
{
    if (!mayCopy(*p.preview, 0, {}, RowCopyTransfer::kQuestion, RowCopyTransfer::kNothing)) return false;
    try {
        // The run also receives the row count of the preview, besides the member, the source, the
        // filters and the target.
        const TransferOutcome outcome = RowCopyTransfer(session().db, session().db.defaultTransaction())
                                            .run(*p.member, p.source->text(), filterTexts(p), p.preview->rowCount(),
                                                 p.target->text(), p.replace->isChecked());
        reportCopy(outcome);
        return outcome.done();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
    return false;
}

// Loads a query into the dataset behind a grid; all pages come through here. The caller's label
// gets the row count only after success. A database error is shown and answered with false.
bool Tfrm_devir::preview(Dataset& dataset, const QString& sql, const QVariantHash& params, QLabel* count)
{
    try {
        // An earlier preview may still be open, so the dataset is closed before it gets a new
        // query and new parameters, and opened only when both are set.
        dataset.close();
        dataset.setSql(sql);
        dataset.setParams(params);
        dataset.open();
        // Fetches the whole result before it is counted, since the label below states the number
        // of records to be transferred.
        dataset.fetchAll();
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    count->setText(QString::number(dataset.rowCount()));
    return true;
}

// The gate before each copy. With targetRows = 120 the user sees the notice, the copy question and
// then the delete question naming 120; with 0, only the copy question. Any "no" ends it, and so
// does a missing or empty preview. It changes no data, so a false result leaves both companies as
// they were.
bool Tfrm_devir::mayCopy(Dataset& dataset, qint64 targetRows, const QString& notice, const QString& question,
                         const QString& nothing)
{
    if (targetRows > 0) messages().information(notice);
    if (!messages().question(question)) return false;
    // What is copied is what the preview shows: without a preview, nothing.
    if (!dataset.isOpen() || dataset.isEmpty()) {
        messages().warning(nothing);
        return false;
    }
    // The delete is asked once more, with what it takes.
    return targetRows <= 0 || messages().question(deleteQuestion(targetRows));
}

// Names the number of records, so the user confirms a definite amount, and says that the deletion
// cannot be undone.
QString Tfrm_devir::deleteQuestion(qint64 targetRows)
{
    return QStringLiteral("Hedef Şirketteki %1 Kayıt Silinecek. Silinen Kayıtlar Geri Alınamaz. Devam Edilsin mi ?")
        .arg(targetRows);
}

// Shows the result of an account, stock, contract or row copy. A refusal appears as a warning with
// its reason; otherwise the text says it is done and lists the codes left out because the target
// already had them.
void Tfrm_devir::reportCopy(const TransferOutcome& outcome)
{
    if (!outcome.done()) {
        messages().warning(outcome.refusal);
        return;
    }
    QString text = AccountTransfer::kDone;
    // The number is the full count, but at most 30 codes are listed to keep the message readable:
    // with 45 skipped codes it says 45 and names the first 30.
    if (!outcome.skipped.isEmpty())
        text += QStringLiteral("\n\nHedef şirkette zaten olan %1 kod aktarılmadı: %2")
                    .arg(outcome.skipped.size())
                    .arg(outcome.skipped.mid(0, 30).join(QStringLiteral(", ")));
    messages().information(text);
}

// Line edits are read by text() and value lists by currentText(), which in an editable box is also
// what the user typed. The sort box alone goes through chosenColumn, because its text is a
// heading.
AccountTransferFilter Tfrm_devir::accountFilter() const
{
    AccountTransferFilter f;
    f.source = edt_sirketkodu1->text();
    f.codeFrom = edt_carikod1->text();
    f.codeTo = edt_carikod2->text();
    f.balanceState = ComboBox7->currentText();
    f.city = edt_il->text();
    f.contact = edt_ilgili->text();
    f.special1 = edt_cozelkod1->text();
    f.special2 = edt_cozelkod2->text();
    f.recordKind = edt_KAYITTURU->currentText();
    f.state = edt_Caridurumu->currentText();
    f.currency = EDT_PARABIRIMI->currentText();
    f.customerType = EDT_MUSTERITIPI->currentText();
    f.order = chosenColumn(cmb_index1);
    return f;
}

// Previews the accounts with the filter as it stands and returns false after a shown database
// error.
bool Tfrm_devir::BitBtn2Click()
{
    const AccountTransferFilter f = accountFilter();
    return preview(*m_preview, AccountTransfer::previewSql(f), AccountTransfer::previewParams(f), lbl_kayit_sayisi);
}

// Runs the account copy: count what would be deleted, ask, run, report. True means that the
// transfer was carried out; a refusal, a "no" and an error all give false, each but the "no" with
// a message.
bool Tfrm_devir::BitBtn4Click()
{
    const QString target = edt_Sirketkodu2->text();
    AccountTransfer transfer(session().db, session().db.defaultTransaction(), session().ctx.kullanici);
    try {
        // A ticked delete box with a blank target counts as 0, so no query is made for an empty
        // company code.
        const qint64 targetRows =
            CheckBox2->isChecked() && !target.trimmed().isEmpty() ? transfer.targetAccounts(target) : 0;
        if (!mayCopy(*m_preview, targetRows, target + AccountTransfer::kTargetHasRows, AccountTransfer::kQuestion,
                     AccountTransfer::kNothing))
            return false;
        // The options are read after the questions. replaceTarget comes from the same tick box
        // that decided whether the rows were counted.
        AccountTransferOptions options;
        options.target = target;
        options.carryBalances = CheckBox1->isChecked();
        options.replaceTarget = CheckBox2->isChecked();
        const TransferOutcome outcome = transfer.run(accountFilter(), options);
        reportCopy(outcome);
        return outcome.done();
    } catch (const DbError& e) {
        // DbError is caught first so that its own message is shown; the second handler turns other
        // standard exceptions into a message, so that they do not escape into Qt's event handling.
        messages().error(e.message());
    } catch (const std::exception& e) {
        messages().error(QString::fromStdString(e.what()));
    }
    return false;
}

// Stock codes form a range from edt_stokno1 to edt_stokno2; the remaining fields each go to a
// filter value of their own. As in accountFilter, the texts are passed on unchecked.
StockTransferFilter Tfrm_devir::stockFilter() const
{
    StockTransferFilter f;
    f.source = Edit1->text();
    f.codeFrom = edt_stokno1->text();
    f.codeTo = edt_stokno2->text();
    f.special1 = edt_ozelkod1->text();
    f.groupCode = edt_grupkodu->text();
    f.maker = edt_uretici->text();
    f.stockKind = edt_stokturu->text();
    f.model = edt_model->text();
    f.colour = edt_renk->text();
    f.brand = edt_marka->text();
    f.currency = ComboBox11->currentText();
    f.order = chosenColumn(ComboBox1);
    return f;
}

// Uses the stock dataset and its own count label, so an account preview on the first page stays as
// it is.
bool Tfrm_devir::BitBtn11Click()
{
    const StockTransferFilter f = stockFilter();
    return preview(*m_stockPreview, StockTransfer::previewSql(f), StockTransfer::previewParams(f), lbl_kayit_sayisi2);
}

// Follows the same steps as BitBtn4Click, with the stock preview as the condition for copying: a
// preview on the account page does not count here.
bool Tfrm_devir::BitBtn12Click()
{
    const QString target = Edit4->text();
    StockTransfer transfer(session().db, session().db.defaultTransaction());
    try {
        const qint64 targetRows =
            CheckBox4->isChecked() && !target.trimmed().isEmpty() ? transfer.targetCards(target) : 0;
        if (!mayCopy(*m_stockPreview, targetRows, target + StockTransfer::kTargetHasRows, StockTransfer::kQuestion,
                     StockTransfer::kNothing))
            return false;
        // Three independent choices: quantities are carried only when ticked, prices unless
        // unticked, and the target's cards are replaced only when ticked.
        StockTransferOptions options;
        options.target = target;
        options.carryQuantities = CheckBox3->isChecked();
        options.replaceTarget = CheckBox4->isChecked();
        options.carryPrices = CheckBox5->isChecked();
        const TransferOutcome outcome = transfer.run(stockFilter(), options);
        reportCopy(outcome);
        return outcome.done();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
    return false;
}

}  // namespace nor::admin

/*
 * Shows job applications as a list grid with tabbed pages of fields for the current one, and lets
 * the user find, enter, save, print and export them. The constructor builds the tool row, the
 * pages, the grid and the menus; loadData then opens the list, and rowChanged copies the dataset's
 * current row into the boxes. Those boxes live in m_fields, keyed by column name, and buildPages,
 * rowChanged and the captions all reach them by that name. Database work goes through the object
 * that applicants() returns, while locking, list handling and the saving dialogue come from the
 * PersonnelRecordWindow base.
 */
#include "tfrm_insankaynaklari.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "doubleclickaction.h"
#include "messages.h"
#include "personnelpages.h"
#include "personnelpicker.h"
#include "personnelrecords.h"
#include "picturefiles.h"
#include "quickentry.h"
#include "requests/shellrequests.h"
#include "sqltext.h"
#include "tfrm_farkliolan.h"
#include "transaction.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::personnel {

using columns::RecordValues;
using shell::RecordOutcome;
using shell::Right;

namespace {

// The empty first entry lets a question stay unanswered, which differs from answering it with H.
QStringList yesNo()
{
    return {QString(), QStringLiteral("E"), QStringLiteral("H")};
}

/// The districts of Turkey, a province's centre as the province's name and " MERKEZ".
QStringList districts()
{
    // Many provinces have a district called plain MERKEZ, so the bare word would repeat without
    // telling which one is meant. Under a province X it becomes "X MERKEZ", while a district with
    // a name of its own goes in unchanged. The result keeps the order of districtsByProvince and
    // has no blank entry; the caller adds one.
    QStringList out;
    for (const accounts::QuickEntry::ProvinceDistricts& p : accounts::QuickEntry::districtsByProvince())
        for (const QString& d : p.districts)
            out << (d == QLatin1String("MERKEZ") ? p.province + QStringLiteral(" MERKEZ") : d);
    return out;
}

}  // namespace

// The constructor calls this while the base class is still waiting for its arguments, so it must
// not touch the window's members.
shell::ModuleWindowDefinition Tfrm_insankaynaklari::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = QStringLiteral("insankaynaklari");
    d.windowKey = QStringLiteral("insankaynaklari");
    d.caption = QStringLiteral("İNSAN KAYNAKLARI");
    return d;
}

// The order of the steps matters. buildPages adds tabs to PageControl1, so addPageControl has to
// run first, and the column captions, visible columns and footer need the grid that addListGrid
// makes. The time format of MULAKATSAATI is registered before its box is created.
Tfrm_insankaynaklari::Tfrm_insankaynaklari(shell::Session& session, Messages& messages, QWidget* parent)
    : PersonnelRecordWindow(session, messages, windowDefinition(), applicantRecords(), parent)
{
    m_notes = Notes{Applicants::kNotesKind, {}, QStringLiteral("ADISOYADI")};
    setObjectName(QStringLiteral("frm_insankaynaklari"));
    QHBoxLayout* tools = addToolRow();
    btn_bul = toolButton(tools, "btn_bul", QStringLiteral("Personel Bul  Ctrl+F"));
    btn_resim = toolButton(tools, "btn_resim", QStringLiteral("Resmi Ekle - Düzenle"));
    img_resim = finishToolRow(tools, true);

    PageControl1 = addPageControl();
    // The interview's hour, kept in a date column: shown and typed as "HH:mm".
    m_fields.setTimeOfDay(QStringLiteral("MULAKATSAATI"));
    buildPages();

    addListGrid(true);
    for (const columns::TableColumn& c : applicantRecords().columns()) cxGrid1->setCaption(c.name, c.caption);
    // The loop above gives the grid the table's own captions, so this shorter one has to come
    // after it to last.
    cxGrid1->setCaption(QStringLiteral("CALISMAKISTEDIGIBOLUM1"), QStringLiteral("BAS.BOLUM"));
    // These columns are the starting layout. loadData applies the saved layout on top of it when
    // there is a file.
    cxGrid1->setVisibleColumns({QStringLiteral("KAYITNO"),
                                QStringLiteral("BASVURUTARIHI"),
                                QStringLiteral("BASVURUREFNO"),
                                QStringLiteral("CALISMAKISTEDIGIBOLUM1"),
                                QStringLiteral("ADISOYADI"),
                                QStringLiteral("TCKIMLIKNO"),
                                QStringLiteral("CINSIYETI"),
                                QStringLiteral("DOGUMTARIHI"),
                                QStringLiteral("MEDENIHALI"),
                                QStringLiteral("CEPTEL"),
                                QStringLiteral("IL"),
                                QStringLiteral("ILCE"),
                                QStringLiteral("MESLEGI1"),
                                QStringLiteral("TALEPEDILENUCRETMIN"),
                                QStringLiteral("TALEPEDILENUCRETMAX"),
                                QStringLiteral("FORMDEGERLENDIRMESONUCU"),
                                QStringLiteral("MULAKATDEGERLENDIRMESONUCU"),
                                QStringLiteral("SONUC"),
                                QStringLiteral("BASLAMATARIHI"),
                                QStringLiteral("GOREVI"),
                                QStringLiteral("MAASI")});
    cxGrid1->addFooterSummary(QStringLiteral("KAYITNO"), SummaryKind::Count);

    buildMenus();
    // The lock state carried by the signal is dropped, because the same applyPageLock serves
    // locking and unlocking.
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this](bool) { applyPageLock(); });
    connect(btn_bul, &QPushButton::clicked, this, [this] { BasvuruBul1Click(); });
    connect(btn_resim, &QPushButton::clicked, this, [this] { btn_resimClick(); });
    linkWindow(btn_resim, shell::PictureBrowserRequest::kWindowClass);

    // In the constructor the bare names session and messages mean its parameters, so the lambdas
    // go through this-> to reach the member functions. That also keeps them from holding
    // references to parameters that are gone when the picker runs. Both pickers are replaceable
    // function members, which is why BasvuruBul1Click tests pickApplication before calling it.
    pickApplication = [this] { return pickApplicant(this->session(), this->messages(), this); };
    pickValue = [this](const QString& column) {
        return shell::pickDistinctValue(this->session(), this->messages(), this, QStringLiteral("insankaynaklari"),
                                        column);
    };
    resize(1200, 820);
}

Tfrm_insankaynaklari::~Tfrm_insankaynaklari() = default;

// Two helpers build the tabs: page hands a flat list of fields to addFieldPage, and tables lays
// out rows of like fields under shared headings. A field's first part is a column name, the key by
// which its box is later filled and its label found, so a misspelt one is not caught when
// compiling.
void Tfrm_insankaynaklari::buildPages()
{
    const auto page = [this](const QString& title, const QList<PageField>& fields, int perRow = 3) {
        addFieldPage(PageControl1, title, fields, perRow);
    };
    // One list with a blank first entry serves the home province here and the two wished-for work
    // provinces on a later page, so each can be left empty.
    QStringList provinces = Applicants::provinces();
    provinces.prepend(QString());
    page(QStringLiteral("Genel Bilgiler"),
         {{"KAYITNO"},
          {"BASVURUREFNO"},
          {"BASVURUTARIHI"},
          {"ADISOYADI"},
          {"TCKIMLIKNO"},
          {"CINSIYETI", {QString(), QStringLiteral("KADIN"), QStringLiteral("ERKEK")}},
          {"DOGUMYERI"},
          {"DOGUMTARIHI"},
          {"UYRUGU"},
          {"MEDENIHALI",
           {QString(), QStringLiteral("EVLİ"), QStringLiteral("BEKAR"), QStringLiteral("DUL"),
            QStringLiteral("BOŞANMIŞ")}},
          {"COCUKDURUMU"},
          {"ESINISMI"},
          {"ESINMESLEGI"},
          {"EVTEL"},
          {"ISTEL"},
          {"CEPTEL"},
          {"EMAIL"},
          {"EVADRESI"},
          {"SEMT"},
          {"ILCE",
           [] {
               // The lambda runs on the spot because the braces need a single expression, and
               // districts() returns no blank entry. The list holds the districts of all provinces
               // together, which is why the centres carry their province's name.
               QStringList d = districts();
               d.prepend(QString());
               return d;
           }()},
          {"IL", provinces},
          {"KANGRUBU",
           {QString(), QStringLiteral("A+"), QStringLiteral("A-"), QStringLiteral("B+"), QStringLiteral("B-"),
            QStringLiteral("AB"), QStringLiteral("0")}},
          {"ASKERLIKYAPILDIMI",
           [] {
               QStringList m = Applicants::militaryStates();
               m.prepend(QString());
               return m;
           }()},
          {"YAPILMAMANEDENI"},
          {"EHLIYETVARMI", yesNo()},
          {"EHLIYETSINIFI"},
          {"KIRACIDURUMU", yesNo()},
          {"MESLEGI1"},
          {"MESLEGI2"},
          {"CALISMAKISTEDIGIBOLUM1", {}, true}});
    m_fields.setCaption(QStringLiteral("CALISMAKISTEDIGIBOLUM1"), QStringLiteral("Başvurulan Bölüm"));
    m_fields.setCaption(QStringLiteral("KAYITNO"), QStringLiteral("Kayıt No"));
    // The application's number and date side by side under one caption.
    m_fields.setCaption(QStringLiteral("BASVURUREFNO"), QStringLiteral("Baş. No-Tarihi"));
    // Just the label is hidden; the date box stays beside the number box, whose caption now speaks
    // for both. This relies on the two being neighbours in the field list above: at three fields
    // to a row, KAYITNO, BASVURUREFNO and BASVURUTARIHI share the first row.
    if (QLabel* date = m_fields.label(QStringLiteral("BASVURUTARIHI"))) date->hide();
    // The record number is the key that the search, the printing and the selection go by, so it is
    // shown but not typed. The cast gives null when there is no such line edit, and the step is
    // then skipped.
    if (auto* key = qobject_cast<QLineEdit*>(m_fields.field(QStringLiteral("KAYITNO")))) key->setReadOnly(true);
    // The military state is chosen by its word and kept by its letter.
    if (auto* military = qobject_cast<QComboBox*>(m_fields.field(QStringLiteral("ASKERLIKYAPILDIMI"))))
        military->lineEdit()->setMaxLength(20);
    page(QStringLiteral("Eğitim Bilgileri"), {{"ILKOKULADI"},
                                              {"ILKBOLUMU"},
                                              {"ILKOKULMEZUNIYETYILI"},
                                              {"LISEADI"},
                                              {"LISEBOLUMADI"},
                                              {"LISEMEZUNIYETYILI"},
                                              {"UNVERSITEADI"},
                                              {"UNIVERSITEBOLUMU"},
                                              {"UNIVERSITEMEZUNIYETYILI"},
                                              {"DOKTORAOKULADI"},
                                              {"DOKTORABOLUMU"},
                                              {"DOKTORABITISYILI"},
                                              {"DIGEROKULADI"},
                                              {"DIGEROKULBOLUMU"},
                                              {"DIGEROKULMEZUNYILI"},
                                              {"SERTIFIKALAR"},
                                              {"KURSLAR"},
                                              {"DIPLOMANO"},
                                              {"OZELBELGENO"}});
    // A page of rows alike: each row under its own name, its parts under the headings above them.
    using Line = std::pair<const char*, QList<PageField>>;
    // Builds one tab from groups of rows that share a single grid. The counter row runs on through
    // the groups, so a second group starts right below the first, and the fields in after follow
    // the last row.
    const auto tables = [this](const QString& title, const QList<std::pair<QStringList, QList<Line>>>& groups,
                               const QList<PageField>& after = {}) {
        auto* w = new QWidget(PageControl1);
        auto* grid = new QGridLayout(w);
        int row = 0;
        for (const auto& [headings, lines] : groups) {
            for (int j = 0; j < headings.size(); ++j) {
                auto* heading = new QLabel(headings.at(j), w);
                heading->setStyleSheet(QStringLiteral("font-weight: bold;"));
                // A part takes two grid columns, its label and then its box, so heading j belongs
                // in column j * 2 + 1: columns 1, 3 and 5 for the first three parts.
                grid->addWidget(heading, row, j * 2 + 1);
            }
            ++row;
            for (const auto& [name, parts] : lines) {
                for (int j = 0; j < parts.size(); ++j) {
                    // Column names are plain ASCII, so Latin-1 reads them correctly. The row names
                    // hold Turkish letters and need fromUtf8 below.
                    const QString column = QString::fromLatin1(parts.at(j).column);
                    m_fields.add(grid, row, j, column, parts.at(j).items, !parts.at(j).items.isEmpty());
                    // The row's name stands before its first box; the parts are named by the headings.
                    if (QLabel* caption = m_fields.label(column))
                        j == 0 ? caption->setText(QString::fromUtf8(name)) : caption->hide();
                }
                ++row;
            }
        }
        // The boxes after the rows span the rows' parts.
        for (int i = 0; i < after.size(); ++i) {
            QWidget* box = m_fields.add(grid, row + i, 0, QString::fromLatin1(after.at(i).column), after.at(i).items,
                                        !after.at(i).items.isEmpty());
            if (!box) continue;
            // add has already put the box into a single cell, so it is taken out of the layout
            // before going back in wider. removeWidget leaves the widget itself alive. The column
            // span of -1 stretches it from column 1 to the right edge of the grid.
            grid->removeWidget(box);
            grid->addWidget(box, row + i, 1, 1, -1);
        }
        // The row just past the last one takes the spare height, which keeps the fields together
        // at the top. With rows 0 to 5 in use, rowCount() is 6 and the empty row 6 gets the
        // stretch.
        grid->setRowStretch(grid->rowCount(), 1);
        PageControl1->addTab(w, title);
    };
    // The headings take row 0 and the four languages rows 1 to 4, so BILISAYARBILGISI lands in row
    // 5 across the full width.
    tables(QStringLiteral("Yabancı Dil"),
           {{{QStringLiteral("Var mı?"), QStringLiteral("Seviyesi")},
             {{"İngilizce", {{"INGILIZCE", yesNo()}, {"INGILIZCESEVIYESI"}}},
              {"Almanca", {{"ALMANCA", yesNo()}, {"ALMANCASEVIYESI"}}},
              {"Fransızca", {{"FRANSIZCA", yesNo()}, {"FRANSIZCASEVIYESI"}}},
              {"Arapça", {{"ARAPCA", yesNo()}, {"ARAPCASEVIYESI"}}}}}},
           {{"BILISAYARBILGISI"}});
    const QStringList workplace = {QStringLiteral("Adı"),   QStringLiteral("Görevi"),         QStringLiteral("Giriş"),
                                   QStringLiteral("Çıkış"), QStringLiteral("Ayrılma Nedeni"), QStringLiteral("Maaşı")};
    // The six column names must follow the order of the workplace headings, because tables matches
    // a box to its heading by position alone.
    const auto earlier = [](const char* name, const char* adi, const char* gorevi, const char* giris, const char* cikis,
                            const char* neden, const char* maas) {
        return Line{name, {{adi}, {gorevi}, {giris}, {cikis}, {neden}, {maas}}};
    };
    // The workplace headings stand in row 0 and the three workplaces in rows 1 to 3. The reference
    // headings follow in row 4, over columns 1, 3 and 5, and the two references take rows 5 and 6.
    tables(QStringLiteral("Çalışma Hayatı"),
           {{workplace,
             {earlier("Önceki İş Yeri 1", "ESKIISYERIADI1", "ESKIISYERIGOREVI1", "ESKIISYERIGIRISYILI1",
                      "ESKIISYERICIKISYILI1", "ESKIISYERIAYRILMANEDENI1", "ESKIISYERIMAASI1"),
              earlier("Önceki İş Yeri 2", "ESKIISYERIADI2", "ESKIISYERIGOREVI2", "ESKIISYERIGIRISYILI2",
                      "ESKIISYERICIKISYILI2", "ESKIISYERIAYRILMANEDENI2", "ESKIISYERIMAASI2"),
              earlier("Önceki İş Yeri 3", "ESKIISYERIADI3", "ESKIISYERIGOREVI3", "ESKIISYERIGIRISYILI3",
                      "ESKIISYERICIKISYILI3", "ESKIISYERIAYRILMANEDENI3", "ESKIISYERIMAASI3")}},
            {{QStringLiteral("Adı"), QStringLiteral("Görevi"), QStringLiteral("Telefonu")},
             {{"Referans 1", {{"REFERANS1"}, {"REFERANSGOREVI1"}, {"REFERANSTEL1"}}},
              {"Referans 2", {{"REFERANS2"}, {"REFERANSGOREVI2"}, {"REFERANSTEL2"}}}}}});
    page(QStringLiteral("Ek Bilgiler"),
         {{"CALISMAKISTEDIGIBOLUM2"},
          {"CALISMAKISTEDIGIIL1", provinces},
          {"CALISMAKISTEDIGIIL2", provinces},
          {"TALEPEDILENUCRETMIN"},
          {"TALEPEDILENUCRETMAX"},
          {"SAGLIKSORUNUVARMI", yesNo()},
          {"SAGLIKSORUNUADI"},
          {"SIGARADURUMU", {QString(), QStringLiteral("HİÇ"), QStringLiteral("AZ"), QStringLiteral("ÇOK")}},
          {"BAKMAKLAYUKUMLUOLDUGU"},
          {"SEYAHATEDEBILIRMI", yesNo()},
          {"HOBILERI"},
          {"UYELIKLER"},
          {"EKNOT"}});
    page(QStringLiteral("Form Değerlendirme"), {{"FORMDEGERLENDIRME1"},
                                                {"FORMDEGERLENDIRMEYAPAN1"},
                                                {"FORMDEGERLENDIRMETARIHI1"},
                                                {"FORMDEGERLENDIRME2"},
                                                {"FORMDEGERLENDIRMEYAPAN2"},
                                                {"FORMDEGERLENDIRMETARIHI2"},
                                                {"FORMDEGERLENDIRMESONUCU"},
                                                {"MULAKATAGELSINMI", yesNo()}});
    page(QStringLiteral("Mulakat Değerlendirme"), {{"MULAKATTARIHI"},
                                                   {"MULAKATSAATI"},
                                                   {"MULAKATDEGERLENDIRME1", {}, true},
                                                   {"MULAKATDEGERLENDIRMEYAPAN1"},
                                                   {"MULAKATDEGERLENDIRMETARIHI1"},
                                                   {"MULAKATDEGERLENDIRMESONUCU", {}, true}});
    page(QStringLiteral("Sonuc"), {{"SONUC", {}, true},
                                   {"BASLAMATARIHI"},
                                   {"GOREVI", {}, true},
                                   {"MAASI"},
                                   {"ARSIVDURUMU", yesNo()},
                                   {"YENIISHABERVERILSINMI", yesNo()},
                                   {"KILIT", yesNo()}});
}

// Takes over the existing Arama1 item for the application search and gathers the window's other
// commands in a new menu.
void Tfrm_insankaynaklari::buildMenus()
{
    Arama1->setText(QStringLiteral("Başvuru Bul"));
    takeCommand(Arama1, [this] { BasvuruBul1Click(); });
    // The menu bar is given as parent because inserting a menu does not pass its ownership on; as
    // a child, the menu is deleted together with the bar.
    QMenu* tools = new QMenu(QStringLiteral("İşlemler"), menuBar);
    QMenu* prints = tools->addMenu(QStringLiteral("Rapor"));
    // yazdir recognises the blank form by its file name, so renaming basvuruformubos.frf here
    // means changing it there too.
    const std::pair<const char*, const char*> forms[] = {{"Başvuru Formu Boş", "basvuruformubos.frf"},
                                                         {"Başvuru Formu Dolu", "basvuruformudolu.frf"},
                                                         {"Mulakat Formu", "mulakatformu.frf"},
                                                         {"Değerlendirme Formu", "degerlendirmeformu.frf"}};
    for (const auto& [caption, file] : forms) {
        // The layout name is copied into a string that the lambda captures by value, since the
        // loop's own names are gone by the time the item is clicked.
        const QString layout = QString::fromLatin1(file);
        connect(prints->addAction(QString::fromUtf8(caption)), &QAction::triggered, this,
                [this, layout] { yazdir(layout); });
    }
    // This export takes the dataset, while the next one takes the rows as the grid shows them.
    connect(tools->addAction(QStringLiteral("Ecxele Aktar")), &QAction::triggered, this,
            [this] { m_outputs->excelAktar2(dataset(), windowTitle()); });
    // The grid as shown (its columns, order and sums) into a file the user names.
    connect(tools->addAction(QStringLiteral("Excele Aktar (2)")), &QAction::triggered, this,
            [this] { m_outputs->excelAktar([this] { return cxGrid1->exportRows(); }, windowTitle()); });
    addExportAction(tools);
    connect(tools->addAction(QStringLiteral("Tablo Ayarlarını Kaydet")), &QAction::triggered, this,
            [this] { TabloAyarlariniKaydet1Click(); });
    connect(tools->addAction(QStringLiteral("Secilenleri Getir")), &QAction::triggered, this,
            [this] { SecilenleriGetir1Click(); });
    connect(tools->addAction(QStringLiteral("Raporlama")), &QAction::triggered, this,
            [this] { m_outputs->raporlama(); });
    connect(tools->addAction(QStringLiteral("Rapor")), &QAction::triggered, this, [this] { m_outputs->rapor(m_list); });
    menuBar->insertMenu(Kapat1, tools);
}

// Makes a new object on each call, so rights() is asked again for each command. The work runs on
// the database's default transaction.
Applicants Tfrm_insankaynaklari::applicants()
{
    return Applicants(session().db, session().db.defaultTransaction(), session().ctx, rights());
}

// The tab count is read at the time of the call, so a page added in buildPages is covered without
// a change here. BasvuruBul1Click tests the lock itself as well, because the menu item reaches it
// without btn_bul.
void Tfrm_insankaynaklari::applyPageLock()
{
    lockPages(PageControl1, PageControl1->count(), {btn_bul});
}

// Opens the full list, also after SecilenleriGetir1Click has narrowed it. The layout file is read
// again on each run; without one the grid keeps the layout it has.
void Tfrm_insankaynaklari::loadData()
{
    open(applicants().list());
    if (QFile::exists(gridLayoutPath())) cxGrid1->restoreLayout(gridLayoutPath());
}

// Loading and saving both take the path from here, so they cannot drift apart. The file name holds
// no user, so sessions with the same programyolu share one layout.
QString Tfrm_insankaynaklari::gridLayoutPath()
{
    return QDir(session().ctx.programyolu).filePath(QStringLiteral("IKTABLOAYAR.ini"));
}

bool Tfrm_insankaynaklari::TabloAyarlariniKaydet1Click()
{
    // Removing the file first means that no entry of the earlier layout can stay behind. When
    // there is no file yet, remove returns false, and that result is deliberately of no interest
    // here.
    QFile::remove(gridLayoutPath());
    if (!cxGrid1->saveLayout(gridLayoutPath())) return false;
    messages().information(QStringLiteral("Ayarlar Başarıyla Kaydedildi."));
    return true;
}

// Reads the remaining rows at once, so that the footer count of KAYITNO and the search by key have
// the complete list to work on. The key passed in is not used.
void Tfrm_insankaynaklari::listOpened(qint64)
{
    dataset().fetchAll();
}

void Tfrm_insankaynaklari::rowChanged()
{
    // On an unlocked record the boxes hold what the user is typing, and filling them from the
    // dataset would overwrite it.
    if (!isRecordLocked()) return;
    m_fields.fill(applicantRecords().fromDataset(dataset()));
    showPicture();
}

// The prefix must be the same one that btn_resimClick passes to choosePicture, or a chosen picture
// would not be found again.
void Tfrm_insankaynaklari::showPicture()
{
    showRowPicture(img_resim, Applicants::kPicturePrefix, QStringLiteral("F o t o g r a f"));
}

// newRow puts the starting values into m_new, and showNew receives its outcome and brings the row
// onto the pages. The picture is redrawn just on success; otherwise the one on display stays.
RecordOutcome Tfrm_insankaynaklari::newRecord()
{
    const RecordOutcome shown = showNew(applicants().newRow(m_new), PageControl1);
    if (shown.done()) showPicture();
    return shown;
}

// A refusal at the question ends with nothing(), and no write is attempted. Otherwise the row is
// taken from the boxes, and isNew tells save whether it is a new application or a stored one.
RecordOutcome Tfrm_insankaynaklari::saveRecord(bool isNew)
{
    if (!askSave()) return RecordOutcome::nothing();
    return applicants().save(shownRow(), isNew);
}

// Does nothing on an unlocked record, since moving to another row would leave the one being
// edited. An empty result from the picker leaves the current row where it is. The search covers
// the rows of the open list.
void Tfrm_insankaynaklari::BasvuruBul1Click()
{
    if (!isRecordLocked() || !pickApplication) return;
    if (const std::optional<qint64> key = pickApplication())
        dataset().locate(QStringLiteral("KAYITNO"), QVariant(*key));
}

void Tfrm_insankaynaklari::btn_resimClick()
{
    if (choosePicture(Applicants::kPicturePrefix)) showPicture();
}

// The RAPOR right is required for the blank form as well. The blank form's condition 1 = 0 matches
// no row, so the query yields the table's columns without data, and the layout still knows its
// fields. The result is false when the right is missing or when a filled form has no current
// record.
bool Tfrm_insankaynaklari::yazdir(const QString& layoutFile)
{
    if (!frame().require(Right::RAPOR)) return false;
    // The blank form needs no application; the others print the current one.
    if (layoutFile == QLatin1String("basvuruformubos.frf"))
        return m_outputs->printLayout(
            layoutFile, columns::ListStatement{QStringLiteral("select * from insankaynaklari where 1 = 0"), {}});
    if (!hasRecord()) return false;
    // Just the key comes from the current dataset row. selected then builds the statement for that
    // one application, so the print draws on stored values and not on what stands in the boxes.
    return m_outputs->printLayout(layoutFile, applicants().selected({applicantRecords().fromDataset(dataset()).key}));
}

// Narrows the list to the rows marked in the grid: with 4 and 9 marked, keys becomes {4, 9} and
// the list is reopened for those two. The keys are collected before open, because opening replaces
// the rows that the selection refers to.
void Tfrm_insankaynaklari::SecilenleriGetir1Click()
{
    QList<qint64> keys;
    for (const QVariant& k : cxGrid1->selectedKeys(QStringLiteral("KAYITNO"))) keys << k.toLongLong();
    open(applicants().selected(keys));
}

}  // namespace nor::personnel

/*
 * Keeps the company list and its entry form in step, and passes every write to CompanyRegistry.
 * The RecordWindow hooks read the boxes into a CompanyRow or take the key from the dataset's
 * current row, and list then reloads the grid and refills the boxes through showCurrent. The boxes
 * for a new company are shown only between newRecord and a save or cancel. Apart from that cycle,
 * a menu command reveals the controls that delete the listed company's data after a rights check
 * and a question.
 */
#include "tfrm_sirketgirisi.h"

#include "adminwindowparts.h"
#include "database.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "messages.h"
#include "transaction.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>

namespace nor::admin {

using shell::RecordOutcome;

shell::ModuleWindowDefinition Tfrm_sirketgirisi::windowDefinition()
{
    shell::ModuleWindowDefinition definition;
    definition.moduleKey = QStringLiteral("sirketler");
    definition.windowKey = QStringLiteral("sirketler");
    definition.caption = QStringLiteral("Şirket Oluşturma");
    definition.texts.deleteQuestion = CompanyRegistry::kDeleteQuestion;
    return definition;
}

// windowDefinition can be called in the initializer list because it is static and needs no
// finished object.
Tfrm_sirketgirisi::Tfrm_sirketgirisi(shell::Session& session, Messages& messages, QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent)
{
    setObjectName(QStringLiteral("frm_sirketgirisi"));
    buildPanel();
    Kaydet1->setText(QStringLiteral(" Kaydet     "));
    Yeni1->setText(QStringLiteral("   Yeni   "));
    Sil1->setText(QStringLiteral(" Sil  "));
    ptal1->setText(QStringLiteral("   İptal   "));
    // Bound to this class's btn_silClick, so that the check for account cards comes before the
    // base window's deletion.
    takeCommand(Sil1, [this] { btn_silClick(); });
    QMenu* special = menuBar->addMenu(QStringLiteral("Özel İşlemler"));
    QAction* wipe = special->addAction(QStringLiteral("Tüm Şirket Bilgilerini Sil"));
    wipe->setObjectName(QStringLiteral("TumSirketBilgileriniSil1"));
    connect(wipe, &QAction::triggered, this, [this] { TumSirketBilgileriniSil1Click(); });
    // "Excele Aktar" exports the company list, as in every window.
    special->addAction(ExceleAktar1);
    // With this policy Qt builds the context menu from the grid's own actions, which is why the
    // action is added to the grid.
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* all = new QAction(QStringLiteral("Tümünü Göster"), grid);
    all->setObjectName(QStringLiteral("TumunuGoster1"));
    grid->addAction(all);
    connect(all, &QAction::triggered, this, [this] { TumunuGoster1Click(); });
    // Moving through the list refills the boxes only while the record is locked; otherwise a row
    // change would overwrite what is being typed.
    connect(&dataset(), &Dataset::currentRowChanged, this, [this] {
        if (isRecordLocked()) showCurrent();
    });
    chooseFile = [this] { return QFileDialog::getOpenFileName(this, QStringLiteral("Dosya Bul")); };
    resize(900, 560);
}

Tfrm_sirketgirisi::~Tfrm_sirketgirisi() = default;

void Tfrm_sirketgirisi::buildPanel()
{
    auto* form = new QFormLayout(panel);
    auto edit = [this, form](const char* name, const QString& caption, int width) {
        return formEdit(panel, form, name, caption, width);
    };
    edt_sirketkodu = edit("edt_sirketkodu", QStringLiteral("Sirket Kodu"), 10);
    edt_sirketadi = edit("edt_sirketadi", QStringLiteral("Sirket Adı"), 40);
    edt_aciklama = edit("edt_aciklama", QStringLiteral("Aciklama"), 40);
    edt_unvan = edit("edt_unvan", QStringLiteral("Sirket Ünvanı"), 40);
    edt_adres = edit("edt_adres", QStringLiteral("Sirket Adresı"), 60);
    edt_vdairesi = edit("edt_vdairesi", QStringLiteral("V.dairesi"), 20);
    edt_vno = edit("edt_vno", QStringLiteral("V.no"), 15);
    auto* pathRow = new QHBoxLayout;
    edt_datayolu = new QLineEdit(panel);
    edt_datayolu->setObjectName(QStringLiteral("edt_datayolu"));
    edt_datayolu->setMaxLength(255);
    btn_dosyabul = new QPushButton(QStringLiteral("Dosyayı Bul"), panel);
    btn_dosyabul->setObjectName(QStringLiteral("btn_dosyabul"));
    btn_dosyabul->setAutoDefault(false);
    pathRow->addWidget(edt_datayolu, 1);
    pathRow->addWidget(btn_dosyabul);
    form->addRow(QStringLiteral("Data Yolu"), pathRow);
    lbl_datanot = new QLabel(QStringLiteral("Data yolunu boş birakabilirsiniz"), panel);
    form->addRow(QString(), lbl_datanot);
    chk_haktanimla = new QCheckBox(QStringLiteral("Yeni Şirkete Tam Yetkili Olarak Hak Tanımla"), panel);
    chk_haktanimla->setObjectName(QStringLiteral("chk_haktanimla"));
    chk_haktanimla->setChecked(true);
    form->addRow(QString(), chk_haktanimla);
    connect(btn_dosyabul, &QPushButton::clicked, this, [this] { btn_dosyabulClick(); });

    // The data deletion's controls sit outside the locked panel: they work on the listed company.
    auto* wipeRow = new QHBoxLayout;
    // The tick means that the rights are kept: btn_tumkayitlarisilClick passes the opposite of it
    // as withRights.
    chk_haksilme = new QCheckBox(QStringLiteral("Hak Tanımlarını Silme"), this);
    chk_haksilme->setObjectName(QStringLiteral("chk_haksilme"));
    chk_haksilme->setChecked(true);
    btn_tumkayitlarisil = new QPushButton(QStringLiteral("Şirketin Tüm Kayıtlarını Sil"), this);
    btn_tumkayitlarisil->setObjectName(QStringLiteral("btn_tumkayitlarisil"));
    btn_tumkayitlarisil->setAutoDefault(false);
    wipeRow->addWidget(chk_haksilme);
    wipeRow->addWidget(btn_tumkayitlarisil);
    wipeRow->addStretch(1);
    auto* main = qobject_cast<QBoxLayout*>(layout());
    // Inserting at the grid's index pushes the grid back one place, so the row lands directly
    // before it.
    main->insertLayout(main->indexOf(grid), wipeRow);
    chk_haksilme->hide();
    btn_tumkayitlarisil->hide();
    connect(btn_tumkayitlarisil, &QPushButton::clicked, this, [this] { btn_tumkayitlarisilClick(); });
    showNewCompanyControls(false);

    if (auto* model = qobject_cast<DatasetModel*>(grid->model())) {
        const std::pair<const char*, const char*> captions[] = {{"SIRKETKODU", "Sirket kodu"},
                                                                {"SIRKETADI", "Sirket Adı"},
                                                                {"ACIKLAMA", "Acıklama"},
                                                                {"SIRKETUNVANI", "Sirket unvani"},
                                                                {"SIRKETADRESI", "Sirket adresi"},
                                                                {"VDAIRESI", "V.dairesi"},
                                                                {"VNO", "V.no"}};
        for (const auto& [field, caption] : captions)
            model->setCaption(QString::fromLatin1(field), QString::fromUtf8(caption));
    }
}

// Each call makes a new registry on the session's default transaction, so nothing is carried from
// one call to the next except through the database.
CompanyRegistry Tfrm_sirketgirisi::registry()
{
    return CompanyRegistry(session().db, session().db.defaultTransaction());
}

// Runs the query again and moves to the record with the given key; a key of zero or less skips the
// search. On a DbError the message is shown and showCurrent is not reached, so the boxes keep
// their former text.
void Tfrm_sirketgirisi::list(qint64 key)
{
    try {
        dataset().close();
        dataset().setSql(CompanyRegistry::listSql(m_all));
        dataset().open();
        // The column is hidden but stays in the query, because locate, saveRecord and removeRecord
        // all need its value.
        grid->setColumnHidden(0, true);  // KAYITNO
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        showCurrent();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

void Tfrm_sirketgirisi::loadData()
{
    list();
}

// Without a current record each box is emptied, so that no text of an earlier company remains.
void Tfrm_sirketgirisi::showCurrent()
{
    const bool any = hasRecord();
    auto text = [this, any](const char* field) {
        return any ? dataset().asString(QString::fromLatin1(field)) : QString();
    };
    edt_sirketkodu->setText(text("SIRKETKODU"));
    edt_sirketadi->setText(text("SIRKETADI"));
    edt_aciklama->setText(text("ACIKLAMA"));
    edt_unvan->setText(text("SIRKETUNVANI"));
    edt_adres->setText(text("SIRKETADRESI"));
    edt_vdairesi->setText(text("VDAIRESI"));
    edt_vno->setText(text("VNO"));
    edt_datayolu->setText(text("DATAYOLU"));
}

// The company code can be typed only while these controls are shown, that is, for a new company.
void Tfrm_sirketgirisi::showNewCompanyControls(bool show)
{
    chk_haktanimla->setVisible(show);
    lbl_datanot->setVisible(show);
    edt_sirketkodu->setEnabled(show);
}

// Leaves kayitNo unset, since no box holds it; saveRecord fills it in for a change.
CompanyRow Tfrm_sirketgirisi::rowFromControls() const
{
    CompanyRow row;
    row.code = edt_sirketkodu->text();
    row.name = edt_sirketadi->text();
    row.description = edt_aciklama->text();
    row.title = edt_unvan->text();
    row.address = edt_adres->text();
    row.taxOffice = edt_vdairesi->text();
    row.taxNumber = edt_vno->text();
    row.databasePath = edt_datayolu->text();
    return row;
}

bool Tfrm_sirketgirisi::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty() && dataset().currentRow() >= 0;
}

QWidget* Tfrm_sirketgirisi::fieldControl(const QString& field)
{
    return field == QLatin1String("SIRKETKODU") ? edt_sirketkodu : nullptr;
}

// The search through the panel's children also reaches the data path box, as its parent is the
// panel. The controls must be enabled before setFocus, because a disabled box does not take the
// focus.
RecordOutcome Tfrm_sirketgirisi::newRecord()
{
    for (QLineEdit* e : panel->findChildren<QLineEdit*>()) e->clear();
    chk_haktanimla->setChecked(true);
    showNewCompanyControls(true);
    edt_sirketkodu->setFocus();
    return RecordOutcome::ok();
}

// A new company is created without a key from the list, and only here does the rights box count. A
// change takes its key from the dataset's current row.
RecordOutcome Tfrm_sirketgirisi::saveRecord(bool isNew)
{
    CompanyRow row = rowFromControls();
    if (isNew) return registry().create(row, chk_haktanimla->isChecked(), session().ctx.kullanicikodu);
    row.kayitNo = dataset().value(QStringLiteral("KAYITNO")).toLongLong();
    return registry().change(row);
}

// Passing the outcome's key to the reload makes the saved company the current row again.
void Tfrm_sirketgirisi::afterSave(const RecordOutcome& outcome)
{
    showNewCompanyControls(false);
    list(outcome.key);
}

// Refuses while a record is being edited or none is current. If the account check itself fails
// with a DbError, nothing is deleted, because it is then unknown whether cards exist.
bool Tfrm_sirketgirisi::btn_silClick()
{
    if (!isRecordLocked() || !hasRecord()) return false;
    // A company that still has account cards stays, whatever the rights.
    try {
        if (registry().hasAccounts(dataset().asString(QStringLiteral("SIRKETKODU")))) {
            messages().warning(CompanyRegistry::kHasAccounts);
            return false;
        }
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    return RecordWindow::btn_silClick();
}

RecordOutcome Tfrm_sirketgirisi::removeRecord()
{
    return registry().remove(dataset().value(QStringLiteral("KAYITNO")).toLongLong());
}

void Tfrm_sirketgirisi::afterRemove(const RecordOutcome&)
{
    list();
}

// Refills the boxes from the dataset and keeps the code locked, since the account check and the
// data deletion find a company's data by that code.
void Tfrm_sirketgirisi::afterChangeStarted()
{
    showCurrent();
    edt_sirketkodu->setEnabled(false);
}

// Typed text is dropped by reading the current row back into the boxes.
void Tfrm_sirketgirisi::afterCancel()
{
    showNewCompanyControls(false);
    showCurrent();
}

// Deletes nothing itself, it only reveals the controls. The box is ticked again each time, so
// deleting the rights too takes a deliberate untick.
void Tfrm_sirketgirisi::TumSirketBilgileriniSil1Click()
{
    chk_haksilme->setChecked(true);
    chk_haksilme->show();
    btn_tumkayitlarisil->show();
}

// Deletes the data of the listed company once the OZELYETKI2 right and the question have both been
// passed. The code and withRights are read once before the question, so the data described there
// and the data deleted are chosen by the same values. For example, an unticked chk_haksilme gives
// withRights true in both calls.
bool Tfrm_sirketgirisi::btn_tumkayitlarisilClick()
{
    if (!hasRecord()) return false;
    if (!frame().require(shell::Right::OZELYETKI2)) return false;
    const QString code = dataset().asString(QStringLiteral("SIRKETKODU"));
    const bool withRights = !chk_haksilme->isChecked();
    try {
        CompanyRegistry companies = registry();
        if (!messages().question(CompanyRegistry::dataQuestion(companies.companyData(code, withRights)))) return false;
        companies.deleteCompanyData(code, withRights);
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    messages().information(CompanyRegistry::kDataDeleted);
    return true;
}

// The flag stays set after this reload, so the lists loaded after a later save or delete use the
// same wider query.
void Tfrm_sirketgirisi::TumunuGoster1Click()
{
    m_all = true;
    list();
}

void Tfrm_sirketgirisi::btn_dosyabulClick()
{
    // An unset chooseFile is treated like a cancelled dialog, as calling an empty std::function
    // would throw; in both cases the path already in the box stays.
    const QString path = chooseFile ? chooseFile() : QString();
    if (!path.isEmpty()) edt_datayolu->setText(path);
}

}  // namespace nor::admin

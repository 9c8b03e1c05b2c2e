/*
 * Fills a record window with the form for one user and hands the frame's new, save and delete
 * steps to UserRegistry. The dataset under the grid holds the list, but the boxes are filled by
 * reading the current row's user from the registry. While the record is locked, moving through the
 * grid refreshes the boxes; during editing they keep what has been typed. A save or a delete ends
 * in a fresh list, a cancel in a fresh read of the current user.
 */
#include "tfrm_kullanici.h"

#include "adminwindowparts.h"
#include "database.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "messages.h"
#include "transaction.h"

#include <QEvent>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::admin {

using shell::RecordOutcome;

// Static because the constructor passes the result to the base class, before this object's own
// part exists.
shell::ModuleWindowDefinition Tfrm_kullanici::windowDefinition()
{
    shell::ModuleWindowDefinition definition;
    definition.moduleKey = QStringLiteral("kullanicilar");
    definition.windowKey = QStringLiteral("kullanicilar");
    definition.caption = QStringLiteral("Kullanici Tanımları ");
    definition.texts.deleteQuestion = UserRegistry::kDeleteQuestion;
    return definition;
}

Tfrm_kullanici::Tfrm_kullanici(shell::Session& session, Messages& messages, QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent)
{
    setObjectName(QStringLiteral("frm_kullanici"));
    buildPanel();
    // Binds the delete command to this class's btn_silClick, which puts the only-user check in
    // front of the frame's own delete.
    takeCommand(Sil1, [this] { btn_silClick(); });
    // A row change during editing must not reach the boxes, because showCurrent would overwrite
    // what has been typed.
    connect(&dataset(), &Dataset::currentRowChanged, this, [this] {
        if (isRecordLocked()) showCurrent();
    });
    resize(900, 620);
}

Tfrm_kullanici::~Tfrm_kullanici() = default;

void Tfrm_kullanici::buildPanel()
{
    auto* box = new QVBoxLayout(panel);
    auto* heading = new QLabel(QStringLiteral("  Kullanici Tanimlari  "), panel);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    box->addWidget(heading);
    auto* form = new QFormLayout;
    box->addLayout(form);
    auto edit = [this, form](const char* name, const QString& caption, int width) {
        return formEdit(panel, form, name, caption, width);
    };
    edt_kod = edit("edt_kod", QStringLiteral("Kullanici kodu"), 15);
    edt_adi = edit("edt_adi", QStringLiteral("Kullanici Adı"), 20);
    edt_soyadi = edit("edt_soyadi", QStringLiteral("Kullanici Soyadı"), 20);
    edt_departman = edit("edt_departman", QStringLiteral("Depertman"), 25);
    edt_gorevi = edit("edt_gorevi", QStringLiteral("Gorevi"), 20);
    edt_unvani = edit("edt_unvani", QStringLiteral("Unvani"), 20);
    edt_username = edit("edt_username", QStringLiteral("Kısa Adı"), 10);
    form->addRow(QString(), new QLabel(QStringLiteral("Takma Ad Olarak Kullanılır. Programa Girerken Kullanılmaz\n"
                                                      "En Fazla 10 Karekter Olabilir"),
                                       panel));
    edt_sifre = edit("edt_sifre", QStringLiteral("Sifre"), 10);
    edt_sifre->setEchoMode(QLineEdit::Password);
    auto* group = new QGroupBox(QStringLiteral("Hak Tanım Durumu"), panel);
    auto* groupLayout = new QVBoxLayout(group);
    rb_yetkisiz = new QRadioButton(QStringLiteral("Tüm Modullerde Yetkisiz Kullanıcı"), group);
    rb_yetkisiz->setObjectName(QStringLiteral("rb_yetkisiz"));
    rb_tamyetki = new QRadioButton(QStringLiteral("Tam Yetkili Kullanıcı"), group);
    rb_tamyetki->setObjectName(QStringLiteral("rb_tamyetki"));
    rb_tamyetki->setChecked(true);
    groupLayout->addWidget(rb_yetkisiz);
    groupLayout->addWidget(rb_tamyetki);
    box->addWidget(group);
    box->addWidget(new QLabel(QStringLiteral("Programın ilk kullanıcısını, tam yetkili ikinci bir kullanıcı "
                                             "tanımlamadan silmeyiniz."),
                              panel));
    edt_adi->installEventFilter(this);

    // The cast gives null for another kind of model, and the captions are then left alone. The
    // first string of each pair must match the dataset's field name; the second holds Turkish
    // letters and so is read as UTF-8.
    if (auto* model = qobject_cast<DatasetModel*>(grid->model())) {
        const std::pair<const char*, const char*> captions[] = {{"KULLANICI_KODU", "Kullanıcı Kodu"},
                                                                {"KULLANICI_ADI", "Kullanıcı Adı"},
                                                                {"KULLANICI_SOYADI", "Kullanıcı Soyadı"},
                                                                {"DEPERTMAN", "Departman"},
                                                                {"GOREVI", "Görevi"},
                                                                {"UNVANI", "Ünvanı"},
                                                                {"USERNAME", "Kısa Adı"}};
        for (const auto& [field, caption] : captions)
            model->setCaption(QString::fromLatin1(field), QString::fromUtf8(caption));
    }
}

bool Tfrm_kullanici::eventFilter(QObject* watched, QEvent* event)
{
    // edt_adi is null until buildPanel has made the box. The event still goes on to the base
    // class, so the box handles its loss of focus as usual.
    if (edt_adi && watched == edt_adi && event->type() == QEvent::FocusOut) edt_adiExit();
    return RecordWindow::eventFilter(watched, event);
}

// Acts only during editing and only on a blank box, so a short name already entered is never
// replaced. A box holding just spaces counts as blank.
void Tfrm_kullanici::edt_adiExit()
{
    if (!isRecordLocked() && edt_username->text().trimmed().isEmpty())
        edt_username->setText(UserRegistry::userNameFor(edt_adi->text()));
}

// Built anew for each call on the session's database and default transaction; callers use the
// returned value at once and keep none.
UserRegistry Tfrm_kullanici::registry()
{
    return UserRegistry(session().db, session().db.defaultTransaction());
}

// Runs the list query again. A key above 0 moves to that record, while 0 leaves the row where
// opening the dataset put it. showCurrent stands inside the try because it reads the database too.
void Tfrm_kullanici::list(qint64 key)
{
    try {
        dataset().close();
        dataset().setSql(UserRegistry::listSql());
        dataset().open();
        grid->setColumnHidden(0, true);  // KAYIT_NO
        if (key > 0) dataset().locate(QStringLiteral("KAYIT_NO"), QVariant(key));
        showCurrent();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

void Tfrm_kullanici::loadData()
{
    list();
}

// With no current record, u stays as constructed and blanks the boxes, so an empty list never
// shows the last user's data.
void Tfrm_kullanici::showCurrent()
{
    UserRow u;
    if (hasRecord()) u = registry().read(dataset().value(QStringLiteral("KAYIT_NO")).toLongLong());
    edt_kod->setText(u.code);
    edt_adi->setText(u.name);
    edt_soyadi->setText(u.surname);
    edt_departman->setText(u.department);
    edt_gorevi->setText(u.duty);
    edt_unvani->setText(u.title);
    edt_username->setText(u.userName);
    edt_sifre->clear();  // the stored password is never shown
    // The hint appears only for a stored user, whose kayitNo is not 0; a blank form has no
    // password to change.
    edt_sifre->setPlaceholderText(u.kayitNo ? QStringLiteral("(değiştirmek için yazın)") : QString());
    // The code can be typed only for a new user: newRecord enables the box, and each refresh from
    // a stored row disables it again.
    edt_kod->setEnabled(false);
}

// Carries neither the record number nor the password. saveRecord adds the number for a changed
// user and passes the password as a separate argument.
UserRow Tfrm_kullanici::rowFromControls() const
{
    UserRow u;
    u.code = edt_kod->text();
    u.name = edt_adi->text();
    u.surname = edt_soyadi->text();
    u.department = edt_departman->text();
    u.duty = edt_gorevi->text();
    u.title = edt_unvani->text();
    u.userName = edt_username->text();
    return u;
}

bool Tfrm_kullanici::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty() && dataset().currentRow() >= 0;
}

// Maps a column name to the box that edits it. Columns not named here, such as UNVANI, give
// nullptr.
QWidget* Tfrm_kullanici::fieldControl(const QString& field)
{
    if (field == QLatin1String("KULLANICI_KODU")) return edt_kod;
    if (field == QLatin1String("KULLANICI_ADI")) return edt_adi;
    if (field == QLatin1String("SIFRE")) return edt_sifre;
    if (field == QLatin1String("USERNAME")) return edt_username;
    return nullptr;
}

// Clears every line edit under the panel, so a box added there later is emptied too. The rights
// choice goes back to full rights, or the choice made for the previous new user would carry over.
RecordOutcome Tfrm_kullanici::newRecord()
{
    for (QLineEdit* e : panel->findChildren<QLineEdit*>()) e->clear();
    rb_tamyetki->setChecked(true);
    edt_sifre->setPlaceholderText(QString());
    edt_kod->setEnabled(true);
    edt_kod->setFocus();
    return RecordOutcome::ok();
}

// The two rights buttons count only for a new user; changing an existing one passes just the
// fields and the password text.
RecordOutcome Tfrm_kullanici::saveRecord(bool isNew)
{
    UserRow u = rowFromControls();
    if (isNew)
        return registry().create(
            u, edt_sifre->text(),
            rb_yetkisiz->isChecked() ? UserRegistry::Start::NoRights : UserRegistry::Start::FullRights, session().ctx);
    // The number comes from the dataset's current row, so that row must still be the user being
    // edited.
    u.kayitNo = dataset().value(QStringLiteral("KAYIT_NO")).toLongLong();
    return registry().change(u, edt_sifre->text());
}

void Tfrm_kullanici::afterSave(const RecordOutcome& outcome)
{
    list(outcome.key);
}

// Refuses silently while a record is being edited or none is selected. If the only-user check
// itself fails with a database error, nothing is deleted; the frame's own delete runs only after
// the check has passed.
bool Tfrm_kullanici::btn_silClick()
{
    if (!isRecordLocked() || !hasRecord()) return false;
    // The last user stays, before any question of rights.
    try {
        if (registry().isOnlyUser()) {
            messages().warning(UserRegistry::kOnlyUser);
            return false;
        }
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    return RecordWindow::btn_silClick();
}

RecordOutcome Tfrm_kullanici::removeRecord()
{
    return registry().remove(dataset().value(QStringLiteral("KAYIT_NO")).toLongLong());
}

void Tfrm_kullanici::afterRemove(const RecordOutcome&)
{
    list();
}

// Reads the user again as editing starts, so the boxes begin with the stored values and an empty
// password box.
void Tfrm_kullanici::afterChangeStarted()
{
    showCurrent();
}

// Drops the typed text by reading the current row's user again; after an abandoned new user this
// brings back the row still selected in the grid.
void Tfrm_kullanici::afterCancel()
{
    showCurrent();
}

}  // namespace nor::admin

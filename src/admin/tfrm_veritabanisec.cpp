/*
 * Lets a user name a database file, either in an editable path box or through a pair of folder and
 * file lists, and then act on it. Both actions on a file go through checkedPath(), which takes
 * chosenPath(), makes it canonical, has DatabaseChoice check it and shows a refusal itself, so the
 * callers only return false. Opening moves the program first, then notes the path in the session
 * context and runs the company choice; saving for the next sign-in leaves the session as it is.
 * The hooks pickCompany and chooseFile get their defaults in the constructor and may be replaced
 * afterwards.
 */
#include "tfrm_veritabanisec.h"

#include "companypicker.h"
#include "connectionsettings.h"
#include "database.h"
#include "databasechoice.h"
#include "dberror.h"
#include "logincontext.h"
#include "messages.h"
#include "moduleopener.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStorageInfo>
#include <QToolButton>
#include <QTreeView>

namespace nor::admin {

Tfrm_veritabanisec::Tfrm_veritabanisec(shell::Session& session, Messages& messages, shell::ModuleOpener& opener,
                                       QWidget* parent)
    : QDialog(parent), m_session(session), m_messages(messages), m_opener(opener)
{
    setObjectName(QStringLiteral("Tfrm_veritabanisec"));
    setWindowTitle(QStringLiteral("NORELSA VERİ TABANI SEC"));
    resize(640, 440);

    cmb_surucu = new QComboBox(this);
    cmb_surucu->setObjectName(QStringLiteral("cmb_surucu"));
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady()) cmb_surucu->addItem(volume.rootPath());

    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folders->setRootPath(QString());
    lst_klasor = new QTreeView(this);
    lst_klasor->setObjectName(QStringLiteral("lst_klasor"));
    lst_klasor->setModel(m_folders);
    // Column 0 holds the folder name; size, type and date are of no use in a folder tree.
    for (int c = 1; c < m_folders->columnCount(); ++c) lst_klasor->hideColumn(c);
    lst_klasor->header()->hide();

    m_files = new QFileSystemModel(this);
    m_files->setFilter(QDir::Files);
    // By default the model only greys out files that miss the mask; with this off they are hidden.
    m_files->setNameFilterDisables(false);
    lst_dosya = new QListView(this);
    lst_dosya->setObjectName(QStringLiteral("lst_dosya"));
    lst_dosya->setModel(m_files);

    edt_maske = new QLineEdit(QStringLiteral("*.gdb"), this);
    edt_maske->setObjectName(QStringLiteral("edt_maske"));
    cmb_yol = new QComboBox(this);
    cmb_yol->setObjectName(QStringLiteral("cmb_yol"));
    cmb_yol->setEditable(true);
    cmb_yol->addItems(DatabaseChoice::savedPaths(m_session.ctx.programyolu));
    // Filling the box would leave the first saved path showing. Since chosenPath() prefers the box
    // over the file list, that path would win over a file the user clicks, so the box must start
    // empty.
    cmb_yol->setCurrentIndex(-1);
    cmb_yol->setEditText(QString());
    btn_dosya = new QToolButton(this);
    btn_dosya->setObjectName(QStringLiteral("btn_dosya"));
    btn_dosya->setText(QStringLiteral("..."));
    btn_ac = new QPushButton(QStringLiteral("VERI TABANINI AC"), this);
    btn_ac->setObjectName(QStringLiteral("btn_ac"));
    btn_sirketara = new QPushButton(QStringLiteral("Şirket Kodu Ara"), this);
    btn_sirketara->setObjectName(QStringLiteral("btn_sirketara"));
    btn_kaydet = new QPushButton(QStringLiteral("Şifre Ekranına Kaydet"), this);
    btn_kaydet->setObjectName(QStringLiteral("btn_kaydet"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(cmb_surucu, 0, 0);
    grid->addWidget(edt_maske, 0, 1);
    grid->addWidget(lst_klasor, 1, 0);
    grid->addWidget(lst_dosya, 1, 1);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(QStringLiteral("Veri Tabanı :"), this));
    pathRow->addWidget(cmb_yol, 1);
    pathRow->addWidget(btn_dosya);
    grid->addLayout(pathRow, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn_ac);
    buttons->addWidget(btn_sirketara);
    buttons->addWidget(btn_kaydet);
    buttons->addStretch(1);
    grid->addLayout(buttons, 3, 0, 1, 2);

    // Connected only after the drives were added: the first addItem() changes the current text,
    // and showFolder() needs both lists and both models to exist.
    connect(cmb_surucu, &QComboBox::currentTextChanged, this, [this](const QString& root) { showFolder(root); });
    connect(lst_klasor, &QTreeView::clicked, this,
            [this](const QModelIndex& at) { showFolder(m_folders->filePath(at)); });
    connect(edt_maske, &QLineEdit::returnPressed, this, [this] { applyMask(); });
    connect(btn_dosya, &QToolButton::clicked, this, [this] { btn_dosyaClick(); });
    connect(btn_ac, &QPushButton::clicked, this, [this] { btn_acClick(); });
    connect(btn_sirketara, &QPushButton::clicked, this, [this] { btn_sirketaraClick(); });
    connect(btn_kaydet, &QPushButton::clicked, this, [this] { btn_kaydetClick(); });

    // The qualified name calls the free function shell::pickCompany, not this member of the same
    // name.
    pickCompany = [this](const QList<shell::CompanyRecord>& offered) {
        return shell::pickCompany(m_session, m_messages, this, offered);
    };
    chooseFile = [this] {
        return QFileDialog::getOpenFileName(
            this, QStringLiteral("Veri Tabanı"),
            lst_klasor->currentIndex().isValid() ? m_folders->filePath(lst_klasor->currentIndex()) : QString(),
            QStringLiteral("GDB (*.gdb);;All files (*.*)"));
    };

    // The preset mask sends no returnPressed, so it is applied once by hand; otherwise the file
    // list would start unfiltered.
    applyMask();
    // The lists start at the current database's folder.
    const QString current = m_session.db.path();
    // A remote or empty database path gives no local folder to show, so the home folder stands in.
    // A local "C:/data/a.gdb" starts the lists at "C:/data".
    showFolder(current.isEmpty() || shell::ConnectionSettings::isRemote(current) ? QDir::homePath()
                                                                                 : QFileInfo(current).absolutePath());
}

Tfrm_veritabanisec::~Tfrm_veritabanisec() = default;

// Several masks are split at semicolons: "*.gdb;*.fdb" gives two filters. An empty box, or one
// with only semicolons, leaves no parts and falls back to "*", which shows every file.
void Tfrm_veritabanisec::applyMask()
{
    const QStringList masks = edt_maske->text().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    m_files->setNameFilters(masks.isEmpty() ? QStringList{QStringLiteral("*")} : masks);
}

// Reached from the drive box, a click in the tree and the constructor. Setting the tree's current
// index sends no clicked signal, so the call does not come back here. A folder the tree cannot
// find leaves the tree where it was, while the file list is still pointed at it.
void Tfrm_veritabanisec::showFolder(const QString& folder)
{
    if (folder.isEmpty()) return;
    const QModelIndex at = m_folders->index(folder);
    if (at.isValid()) {
        lst_klasor->setCurrentIndex(at);
        lst_klasor->scrollTo(at);
    }
    lst_dosya->setRootIndex(m_files->setRootPath(folder));
    // A file picked in the former folder must not stay chosen. This clears the selection but not
    // the current index, which is why chosenPath() also asks whether the index is selected.
    lst_dosya->clearSelection();
}

QString Tfrm_veritabanisec::chosenPath() const
{
    const QString typed = cmb_yol->currentText().trimmed();
    if (!typed.isEmpty()) return typed;
    const QModelIndex file = lst_dosya->currentIndex();
    if (!file.isValid() || !lst_dosya->selectionModel()->isSelected(file)) return {};
    return m_files->filePath(file);
}

// Checks run from cheap to costly, and the first refusal ends them: nothing chosen, no canonical
// path, then DatabaseChoice::check() with the parameters of the present connection. With
// asThisUser false the user name goes in empty. Callers get the canonical path, not the text as
// typed, and must use that one.
std::optional<QString> Tfrm_veritabanisec::checkedPath(bool asThisUser)
{
    const QString chosen = chosenPath();
    if (chosen.isEmpty()) {
        m_messages.warning(DatabaseChoice::kPathEmpty);
        return std::nullopt;
    }
    const std::optional<QString> path = DatabaseChoice::canonical(chosen);
    if (!path) {
        m_messages.warning(DatabaseChoice::kFileMissing + chosen);
        return std::nullopt;
    }
    const shell::LoginContext& ctx = m_session.ctx;
    if (const std::optional<QString> refusal = DatabaseChoice::check(
            *path, m_session.db.params(), asThisUser ? ctx.kullaniciadi : QString(), ctx.kullanicikodu)) {
        m_messages.warning(*refusal);
        return std::nullopt;
    }
    return path;
}

bool Tfrm_veritabanisec::btn_acClick()
{
    const std::optional<QString> path = checkedPath(true);
    if (!path) return false;
    // A value here means the move failed; an empty optional means the program is on the new
    // database.
    if (const std::optional<QString> failed = m_opener.switchDatabase(*path, this)) {
        // Empty: another window kept its unsaved work open; it has said so.
        if (!failed->isEmpty()) m_messages.error(*failed);
        return false;
    }
    // Set only after the switch succeeded, so a refused move leaves the context naming the
    // database still in use.
    m_session.ctx.datayolu = *path;
    // Must follow the switch, because the companies are read through the session's connection. The
    // result is not looked at: the program has already moved, so the window closes even when no
    // company was picked.
    btn_sirketaraClick();
    accept();
    return true;
}

bool Tfrm_veritabanisec::btn_sirketaraClick()
{
    QList<shell::CompanyRecord> companies;
    try {
        companies = shell::LoginService(m_session.db, m_session.db.defaultTransaction()).companies();
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    // An unset picker counts as a cancelled choice. Code, title and address are then replaced
    // together, so the context never mixes two companies.
    const std::optional<shell::CompanyRecord> picked = pickCompany ? pickCompany(companies) : std::nullopt;
    if (!picked) return false;
    m_session.ctx.aktifsirketkodu = picked->code;
    m_session.ctx.sirketunvani = picked->title;
    m_session.ctx.sirketadresi = picked->address;
    return true;
}

bool Tfrm_veritabanisec::btn_kaydetClick()
{
    // The next sign-in asks for a user there: only the file is checked.
    const std::optional<QString> path = checkedPath(false);
    if (!path) return false;
    // Uses the same program folder whose saved paths filled the path box. The running program
    // stays on its present database.
    if (!DatabaseChoice::saveForNextSignIn(m_session.ctx.programyolu, *path)) {
        m_messages.error(DatabaseChoice::kNotSaved);
        return false;
    }
    m_messages.information(DatabaseChoice::kSaved + *path);
    accept();
    return true;
}

void Tfrm_veritabanisec::btn_dosyaClick()
{
    if (!chooseFile) return;
    const QString file = chooseFile();
    // A file put in the box takes precedence over the lists from now on. It is checked only when a
    // button uses it; a cancelled dialog leaves the box untouched.
    if (!file.isEmpty()) cmb_yol->setEditText(QDir::toNativeSeparators(file));
}

}  // namespace nor::admin

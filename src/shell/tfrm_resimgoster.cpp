/*
 * Lets the user find a file in one of two tabs, look at it as a picture and bind it to a record.
 * The current tab decides whose selection counts, both for showing and for binding. A picture that
 * loads is kept at full size in m_picture, and repaintPicture draws the label from it whenever the
 * fit option or the size changes. The binding command hands the selection to m_binding and closes
 * the window on success alone.
 */
#include "tfrm_resimgoster.h"

#include "messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace nor::shell {

namespace {

// The type box: its text and the file mask it applies.
const std::pair<const char*, const char*> kFilters[] = {
    {"JPG", "*.jpg"}, {"DWG", "*.dwg"}, {"ZPD", "*.zpd"}, {"PDF", "*.pdf"}, {"BMP", "*.bmp"}, {"All files (*.*)", "*"},
};

// The system may report a desktop path that is empty or does not exist; the home folder is used
// then.
QString startFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
}

}  // namespace

// Three separate file models are used because filters and root paths belong to a model and not to
// a view. With a shared one, the mask for the file list would also hide entries in the trees.
Tfrm_resimgoster::Tfrm_resimgoster(const QString& programFolder, const QString& prefix, const QString& key,
                                   const QString& type, Messages& messages, QWidget* parent)
    : QDialog(parent),
      m_messages(messages),
      m_binding(programFolder, prefix, key, type),
      m_shell(new QFileSystemModel(this)),
      m_folders(new QFileSystemModel(this)),
      m_files(new QFileSystemModel(this))
{
    setObjectName(QStringLiteral("frm_resimgoster"));
    setWindowTitle(QStringLiteral("Resim Göster"));
    // A window of its own, not kept above its opener.
    setWindowFlag(Qt::Window);
    setFixedSize(660, 461);

    auto* layout = new QHBoxLayout(this);
    PageControl1 = new QTabWidget(this);

    // The file view: folders, files and hidden items of the whole disk, from the desktop.
    m_shell->setFilter(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    m_shell->setRootPath(QDir::rootPath());
    ShellListView1 = new QTreeView(PageControl1);
    ShellListView1->setObjectName(QStringLiteral("ShellListView1"));
    ShellListView1->setModel(m_shell);
    ShellListView1->setRootIndex(m_shell->index(QDir::rootPath()));
    // Column 0 holds the name; the size, type and date columns behind it are hidden.
    for (int c = 1; c < m_shell->columnCount(); ++c) ShellListView1->setColumnHidden(c, true);
    ShellListView1->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    ShellListView1->setStyleSheet(QStringLiteral("QTreeView { background: black; color: white; }"));
    PageControl1->addTab(ShellListView1, QStringLiteral("Windows Görünümü"));

    // The folder view: drive, folders, type and files.
    auto* old = new QWidget(PageControl1);
    auto* grid = new QGridLayout(old);
    DriveComboBox1 = new QComboBox(old);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    // Filled before its signal is connected, so the first drive added does not change the folder.
    for (const QFileInfo& drive : QDir::drives()) DriveComboBox1->addItem(drive.absoluteFilePath());
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folders->setRootPath(QDir::rootPath());
    DirectoryListBox1 = new QTreeView(old);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setModel(m_folders);
    DirectoryListBox1->setRootIndex(m_folders->index(QDir::rootPath()));
    for (int c = 1; c < m_folders->columnCount(); ++c) DirectoryListBox1->setColumnHidden(c, true);
    DirectoryListBox1->setHeaderHidden(true);
    FilterComboBox1 = new QComboBox(old);
    FilterComboBox1->setObjectName(QStringLiteral("FilterComboBox1"));
    // The mask travels as item data behind the visible text. The text itself has a use too:
    // fileClicked compares it with "JPG" and the binding receives it.
    for (const auto& [text, mask] : kFilters)
        FilterComboBox1->addItem(QString::fromLatin1(text), QString::fromLatin1(mask));
    m_files->setFilter(QDir::Files | QDir::Hidden | QDir::System);
    // By default the model shows files that miss the mask greyed out; false hides them.
    m_files->setNameFilterDisables(false);
    FileListBox1 = new QListView(old);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    FileListBox1->setModel(m_files);
    edt_dosyaadi = new QLineEdit(QStringLiteral("*.jpg"), old);
    edt_dosyaadi->setObjectName(QStringLiteral("edt_dosyaadi"));
    edt_dosyaadi->installEventFilter(this);
    grid->addWidget(DriveComboBox1, 0, 0);
    grid->addWidget(edt_dosyaadi, 0, 1);
    grid->addWidget(DirectoryListBox1, 1, 0);
    grid->addWidget(FileListBox1, 1, 1);
    grid->addWidget(FilterComboBox1, 2, 1);
    PageControl1->addTab(old, QStringLiteral("Eski Görünüm"));
    layout->addWidget(PageControl1, 1);

    auto* right = new QVBoxLayout;
    CheckBox1 = new QCheckBox(QStringLiteral("Sıgdır"), this);
    btn_goster = new QPushButton(QStringLiteral("Resmi Göster"), this);
    btn_iliskilendir = new QPushButton(QStringLiteral("Secilen Resmi Kayıt ile İlişkilendir"), this);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFrameShape(QFrame::Panel);
    Image1->setFrameShadow(QFrame::Sunken);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFixedWidth(300);
    Image1->setMinimumHeight(300);
    right->addWidget(CheckBox1);
    right->addWidget(btn_goster);
    right->addWidget(btn_iliskilendir);
    right->addWidget(Image1, 1);
    layout->addLayout(right);

    connect(CheckBox1, &QCheckBox::toggled, this, &Tfrm_resimgoster::repaintPicture);
    connect(btn_goster, &QPushButton::clicked, this, &Tfrm_resimgoster::ResmiGosterClick);
    connect(btn_iliskilendir, &QPushButton::clicked, this, &Tfrm_resimgoster::IliskilendirClick);
    // A single click already tries to load the entry. A folder is no picture, so clicking one
    // leaves the preview unchanged.
    connect(ShellListView1, &QTreeView::clicked, this, &Tfrm_resimgoster::ResmiGosterClick);
    connect(DriveComboBox1, &QComboBox::currentTextChanged, this, &Tfrm_resimgoster::setFolder);
    connect(DirectoryListBox1, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { setFolder(m_folders->filePath(index)); });
    connect(FilterComboBox1, &QComboBox::currentIndexChanged, this,
            [this] { applyMask(FilterComboBox1->currentData().toString()); });
    connect(FileListBox1, &QListView::clicked, this, &Tfrm_resimgoster::fileClicked);

    const QString start = startFolder();
    ShellListView1->setCurrentIndex(m_shell->index(start));
    ShellListView1->scrollTo(m_shell->index(start));
    setFolder(start);
    // The type box took its first entry before its signal was connected, so the matching mask has
    // to be applied by hand once.
    applyMask(QStringLiteral("*.jpg"));
}

Tfrm_resimgoster::~Tfrm_resimgoster() = default;

// Keeps the folder tree and the file list on the same folder, whichever control asked for the
// change. A path that is not an existing folder is ignored and both stay where they are. The list
// view shows the children of its root index, so that index is set along with the model's root
// path.
void Tfrm_resimgoster::setFolder(const QString& folder)
{
    // The folder is this window's own: the process's current folder never moves.
    if (!QFileInfo(folder).isDir()) return;
    const QModelIndex at = m_folders->index(folder);
    DirectoryListBox1->setCurrentIndex(at);
    DirectoryListBox1->scrollTo(at);
    m_files->setRootPath(folder);
    FileListBox1->setRootIndex(m_files->index(folder));
}

// Several masks can be joined with semicolons: "*.jpg;*.bmp" gives two filters. An empty text
// gives none, and the list then shows files of every type.
void Tfrm_resimgoster::applyMask(const QString& mask)
{
    m_files->setNameFilters(mask.split(QLatin1Char(';'), Qt::SkipEmptyParts));
}

bool Tfrm_resimgoster::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the file-name box: a folder opens it, anything else is a mask.
    if (watched == edt_dosyaadi && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const QString typed = edt_dosyaadi->text().trimmed();
            const QFileInfo info(typed);
            if (info.isDir()) {
                setFolder(info.absoluteFilePath());
            } else if (info.isAbsolute() && info.dir().exists()) {
                setFolder(info.absolutePath());
                applyMask(info.fileName());
            } else if (!typed.isEmpty()) {
                applyMask(typed);
            }
            // Enter is consumed even for an empty box; otherwise QDialog would take it as a click
            // on its default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Gives an empty string when nothing is current, which ResmiGosterClick takes as nothing to show.
QString Tfrm_resimgoster::shellSelection() const
{
    const QModelIndex at = ShellListView1->currentIndex();
    return at.isValid() ? m_shell->filePath(at) : QString();
}

QString Tfrm_resimgoster::fileSelection() const
{
    const QModelIndex at = FileListBox1->currentIndex();
    return at.isValid() ? m_files->filePath(at) : QString();
}

// Works on the visible tab and loads no picture. In the second tab the parent folder is opened
// first, so that the file lies under the list's root before it is made current.
void Tfrm_resimgoster::select(const QString& path)
{
    if (PageControl1->currentIndex() == 0) {
        const QModelIndex at = m_shell->index(path);
        ShellListView1->setCurrentIndex(at);
        ShellListView1->scrollTo(at);
        return;
    }
    setFolder(QFileInfo(path).absolutePath());
    FileListBox1->setCurrentIndex(m_files->index(path));
}

bool Tfrm_resimgoster::showPicture(const QString& path)
{
    QImageReader reader(path);
    // Turns a photo according to the orientation stored in the file, so it appears upright.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    // Folders, drawings and documents are no pictures: the picture and the
    // selection stay, so the binding command can still copy the file.
    if (image.isNull()) return false;
    m_picture = image;
    repaintPicture();
    return true;
}

void Tfrm_resimgoster::ResmiGosterClick()
{
    const QString path = PageControl1->currentIndex() == 0 ? shellSelection() : fileSelection();
    if (!path.isEmpty()) showPicture(path);
}

void Tfrm_resimgoster::fileClicked()
{
    // Only the picture type loads a clicked file.
    if (FilterComboBox1->currentText() == QLatin1String("JPG")) showPicture(fileSelection());
}

// Always starts from the full-size m_picture, so switching the option back and forth loses no
// quality. With a frame of 296 by 296, a picture of 800 by 600 is squeezed to exactly 296 by 296
// when the box is checked, without keeping its proportions; unchecked, its top left 296 by 296
// pixels show. One of 200 by 100 is then shown whole and centred.
void Tfrm_resimgoster::repaintPicture()
{
    if (m_picture.isNull()) {
        Image1->clear();
        return;
    }
    // The contents rectangle leaves out the label's sunken border, so the picture does not run
    // under it.
    const QSize frame = Image1->contentsRect().size();
    QPixmap pixmap = QPixmap::fromImage(m_picture);
    if (CheckBox1->isChecked())
        pixmap = pixmap.scaled(frame, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    else if (pixmap.width() > frame.width() || pixmap.height() > frame.height())
        pixmap = pixmap.copy(QRect(QPoint(0, 0), frame));  // unstretched: the top left part shows
    Image1->setPixmap(pixmap);
}

// The label's inner size can change with the window's layout, and the pixmap was cut or scaled for
// the old one.
void Tfrm_resimgoster::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    repaintPicture();
}

// The first tab binds the selected path directly. The second also passes the type text and the
// last loaded picture, which is null if none has loaded. Success closes the window as accepted, a
// failure shows its message and leaves the window open for another try, and with nothing to bind
// it stays open silently.
void Tfrm_resimgoster::IliskilendirClick()
{
    const PictureBinding::Result r =
        PageControl1->currentIndex() == 0
            ? m_binding.bindFile(shellSelection())
            : m_binding.bindFromFolderView(FilterComboBox1->currentText(), m_picture, fileSelection());
    switch (r.outcome) {
        case PictureBinding::Outcome::Bound:
            accept();
            return;
        case PictureBinding::Outcome::Failed:
            m_messages.warning(r.message);
            return;
        case PictureBinding::Outcome::Nothing:
            return;
    }
}

}  // namespace nor::shell

/*
 * Lets the user browse drives and folders and pick a file through a mask. m_chooser holds the
 * current folder; showFolder() moves it and refills the folder list, then calls applyMask() for
 * the files. The mask is read from edt_maske, whether it was typed or put there by a file type.
 * btn_kaydetClick() passes the choice to the chooser and accepts the dialog only if the chooser
 * confirms it.
 */
#include "tfrm_dosyabul.h"

#include "messages.h"

#include <QComboBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace nor::shell {

Tfrm_dosyabul::Tfrm_dosyabul(const QString& programFolder, Messages& messages, QWidget* parent)
    : QDialog(parent, Qt::Window), m_chooser(programFolder), m_messages(messages)
{
    setWindowTitle(QStringLiteral("Dosya Bul"));
    cmb_surucu = new QComboBox(this);
    // Shown with native separators, such as "C:\" on Windows; cleanPath() in showFolder() turns
    // them back into "/".
    for (const QFileInfo& drive : QDir::drives()) cmb_surucu->addItem(QDir::toNativeSeparators(drive.absolutePath()));
    lst_klasor = new QListWidget(this);
    lst_dosya = new QListWidget(this);
    lst_dosya->setObjectName(QStringLiteral("lst_dosya"));
    edt_maske = new QLineEdit(QStringLiteral("*.*"), this);
    cmb_dosyaturu = new QComboBox(this);
    // The mask travels as the item's data, from where the index handler below copies it into
    // edt_maske.
    for (const FileChooser::FileType& type : FileChooser::fileTypes()) cmb_dosyaturu->addItem(type.label, type.mask);
    edt_yenidosyaadi = new QLineEdit(this);
    btn_kaydet = new QPushButton(QStringLiteral("S e ci l e n       D o s y a y ı      K a y d e t"), this);

    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(cmb_surucu);
    left->addWidget(lst_klasor, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(edt_maske);
    right->addWidget(lst_dosya, 1);
    right->addWidget(cmb_dosyaturu);
    lists->addLayout(left, 1);
    lists->addLayout(right, 1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Yeni Dosya Adı"), edt_yenidosyaadi);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(form);
    layout->addWidget(btn_kaydet);
    resize(620, 460);

    connect(cmb_surucu, &QComboBox::textActivated, this, &Tfrm_dosyabul::showFolder);
    // For "..", the folder "/a/b" gives "/a/b/..", which cleanPath() in showFolder() shortens to
    // "/a".
    connect(lst_klasor, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { showFolder(QDir(m_chooser.folder()).absoluteFilePath(item->text())); });
    connect(edt_maske, &QLineEdit::returnPressed, this, &Tfrm_dosyabul::applyMask);
    // Connected after the types were added: the first item added to an empty combo box becomes
    // current and signals it, which would have replaced the starting "*.*".
    connect(cmb_dosyaturu, &QComboBox::currentIndexChanged, this, [this](int index) {
        edt_maske->setText(cmb_dosyaturu->itemData(index).toString());
        applyMask();
    });
    connect(btn_kaydet, &QPushButton::clicked, this, &Tfrm_dosyabul::btn_kaydetClick);
    // Comes last because it fills the lists and reads the mask field, which must exist by then.
    showFolder(programFolder);
}

Tfrm_dosyabul::~Tfrm_dosyabul() = default;

// When the chooser refuses a folder, both lists keep showing the previous one.
void Tfrm_dosyabul::showFolder(const QString& folder)
{
    // Browsing moves this chooser's own folder; the program's current folder
    // is never touched.
    if (!m_chooser.setFolder(QDir::cleanPath(folder))) return;
    lst_klasor->clear();
    const QDir dir(m_chooser.folder());
    // Added by hand so that it heads the list; the listing below leaves out "." and "..".
    lst_klasor->addItem(QStringLiteral(".."));
    lst_klasor->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name));
    applyMask();
}

void Tfrm_dosyabul::applyMask()
{
    QStringList masks;
    // "*.txt; *.doc" gives two masks, trimmed of blanks. "*.*" becomes "*" because as a name
    // filter it demands a dot, and a file called README would be missing.
    for (const QString& m : edt_maske->text().split(QLatin1Char(';'), Qt::SkipEmptyParts))
        masks << (m.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : m.trimmed());
    // An empty field, or one holding only semicolons, lists every file.
    if (masks.isEmpty()) masks << QStringLiteral("*");
    lst_dosya->clear();
    const QDir dir(m_chooser.folder());
    QFileIconProvider icons;
    for (const QFileInfo& file : dir.entryInfoList(masks, QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        lst_dosya->addItem(new QListWidgetItem(icons.icon(file), file.fileName()));
}

void Tfrm_dosyabul::btn_kaydetClick()
{
    const QListWidgetItem* item = lst_dosya->currentItem();
    // The test for an item comes first, as its text is read in the same condition. No selection
    // and a refused choice give the same warning, and the dialog stays open for another try.
    if (!item || !m_chooser.confirm(item->text(), cmb_dosyaturu->currentText(), edt_yenidosyaadi->text())) {
        m_messages.warning(FileChooser::kNoFile);
        return;
    }
    // Accepting runs through done(), so the chooser is closed after a successful confirm() too.
    accept();
}

void Tfrm_dosyabul::done(int result)
{
    // However the chooser closes, it forgets whom it was writing for.
    m_chooser.close();
    QDialog::done(result);
}

}  // namespace nor::shell

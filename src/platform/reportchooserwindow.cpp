/*
 * Builds the chooser dialog and links its two tabs to the rules in ReportChooser. The first tab
 * works on the program folder and keeps its choice in the location box; the second works on the
 * process's current folder and keeps its choice as the selected file. choicePath() reads whichever
 * tab is shown, and both selecting and designing start from it, except for the button beside the
 * location box, which reads the box itself. Picking a list item drives the rest through signals:
 * the first list fills the box, the second switches the select button.
 */
#include "reportchooserwindow.h"

#include "messages.h"
#include "report.h"
#include "reportdesignerwindow.h"
#include "reporterror.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace nor {

Tfrm_freeMainForm::Tfrm_freeMainForm(const QString& programFolder, ReportSelection& selection, Messages& messages,
                                     QWidget* parent)
    : QDialog(parent), m_rules(programFolder, selection), m_messages(messages)
{
    setWindowTitle(QStringLiteral("Rapor   Sec - Düzenle - Oluştur"));
    resize(760, 520);

    auto* top = new QHBoxLayout;
    m_secButton = new QPushButton(QStringLiteral(" S e c"), this);
    m_secButton->setObjectName(QStringLiteral("btn_sec"));
    auto* frf = new QPushButton(QStringLiteral("FRF Düzenle"), this);
    auto* fr3 = new QPushButton(QStringLiteral("FR3 Düzenle"), this);
    auto* close = new QPushButton(QStringLiteral("Kapat"), this);
    close->setObjectName(QStringLiteral("btn_kapat"));
    for (QPushButton* b : {m_secButton, frf, fr3, close}) top->addWidget(b);
    top->addStretch();
    connect(m_secButton, &QPushButton::clicked, this, &Tfrm_freeMainForm::secClick);
    connect(frf, &QPushButton::clicked, this, &Tfrm_freeMainForm::frfDuzenleClick);
    connect(fr3, &QPushButton::clicked, this, &Tfrm_freeMainForm::fr3DuzenleClick);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // First tab: the program folder as a list.
    auto* first = new QWidget;
    // Made without a parent; addTab() below takes the page over, and the widgets on it go with it.
    auto* firstLayout = new QVBoxLayout(first);
    m_list = new QListWidget(first);
    m_list->setObjectName(QStringLiteral("ListView1"));
    auto* styleRow = new QHBoxLayout;
    m_viewStyle = new QComboBox(first);
    m_viewStyle->setEditable(true);
    m_viewStyle->addItems(
        {QStringLiteral("Repor"), QStringLiteral("Büyük İkon"), QStringLiteral("Liste"), QStringLiteral("Küçük İkon")});
    // The report view the list starts in, by its name in the box (not the style's inner name).
    m_viewStyle->setCurrentIndex(0);
    // textActivated fires on the user's choice only, so setting the index above does not call
    // setViewStyle().
    connect(m_viewStyle, &QComboBox::textActivated, this, &Tfrm_freeMainForm::setViewStyle);
    m_count = new QLabel(first);
    styleRow->addWidget(m_viewStyle);
    styleRow->addWidget(m_count);
    styleRow->addStretch();
    auto* pathRow = new QHBoxLayout;
    edt_konum = new QLineEdit(first);
    edt_konum->setObjectName(QStringLiteral("edt_konum"));
    auto* browse = new QPushButton(QStringLiteral("..."), first);
    auto* designPath = new QPushButton(QStringLiteral("Düzenle"), first);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QString(), m_rules.programFolder());
        // A cancelled file dialog returns an empty path, and the box then keeps its text.
        if (!path.isEmpty()) edt_konum->setText(path);
    });
    connect(designPath, &QPushButton::clicked, this, &Tfrm_freeMainForm::konumDuzenleClick);
    // A report picked in the list is the location; the user may type another.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = m_list->selectedItems();
        edt_konum->setText(
            selected.isEmpty()
                ? QString()
                : ReportChooser::choicePath(m_rules.programFolder(), selected.first()->data(Qt::UserRole).toString()));
    });
    pathRow->addWidget(edt_konum);
    pathRow->addWidget(browse);
    pathRow->addWidget(designPath);
    firstLayout->addWidget(m_list);
    firstLayout->addLayout(styleRow);
    firstLayout->addLayout(pathRow);

    // Second tab: drive, folder and file lists on the current folder.
    auto* second = new QWidget;
    auto* secondLayout = new QVBoxLayout(second);
    m_drives = new QComboBox(second);
    m_drives->addItems(ReportChooser::drives());
    m_folders = new QListWidget(second);
    m_files = new QListWidget(second);
    m_fileType = new QComboBox(second);
    // The type travels as the item's data, and fillSecondTab() casts it back to choose the mask;
    // the text shown plays no part.
    m_fileType->addItem(QStringLiteral("Free Report"), static_cast<int>(ReportChooser::FileType::FreeReport));
    m_fileType->addItem(QStringLiteral("FastReport"), static_cast<int>(ReportChooser::FileType::FastReport));
    auto* lists = new QHBoxLayout;
    lists->addWidget(m_folders);
    lists->addWidget(m_files);
    secondLayout->addWidget(m_drives);
    secondLayout->addLayout(lists);
    secondLayout->addWidget(m_fileType);
    connect(m_drives, &QComboBox::textActivated, this, &Tfrm_freeMainForm::browseFolder);
    // The folder items are bare names or "..", so they are resolved against the current folder,
    // the same one the list was filled from.
    connect(m_folders, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { browseFolder(QDir::current().absoluteFilePath(item->text())); });
    connect(m_fileType, &QComboBox::activated, this, &Tfrm_freeMainForm::fillSecondTab);
    connect(m_files, &QListWidget::itemSelectionChanged, this, &Tfrm_freeMainForm::updateSelectButton);

    m_tabs = new QTabWidget(this);
    m_tabs->setTabPosition(QTabWidget::South);
    m_tabs->addTab(first, QStringLiteral("1.Düzenleme Stili"));
    m_tabs->addTab(second, QStringLiteral("2.DüzenlemeStili"));
    connect(m_tabs, &QTabWidget::currentChanged, this, &Tfrm_freeMainForm::updateSelectButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_tabs);
    // The lists are filled last because fillSecondTab() ends in updateSelectButton(), which reads
    // m_tabs, m_files and the button.
    fillList();
    fillSecondTab();
}

void Tfrm_freeMainForm::fillList()
{
    m_list->clear();
    // Every layout in the folder is loaded for its title, so the time this takes grows with the
    // number of reports.
    for (const ReportChooser::Listed& r : ReportChooser::reports(m_rules.programFolder())) {
        auto* item = new QListWidgetItem(r.title, m_list);
        // Titles may repeat or carry an added file name, so selectItem(), itemText() and the
        // location box identify a report by this value.
        item->setData(Qt::UserRole, r.file);
        item->setToolTip(r.file);
    }
    m_count->setText(QString::number(itemCount()));
}

int Tfrm_freeMainForm::itemCount() const
{
    return m_list->count();
}

void Tfrm_freeMainForm::fillSecondTab()
{
    // The current folder is read anew each time, so the lists follow any change of it, also one
    // made outside this window, at the next refill.
    const QString folder = QDir::currentPath();
    m_folders->clear();
    m_folders->addItems(ReportChooser::subfolders(folder));
    m_files->clear();
    m_files->addItems(
        ReportChooser::layoutFiles(folder, static_cast<ReportChooser::FileType>(m_fileType->currentData().toInt())));
    // The refilled list has no selected file, so on the second tab the button goes off until one
    // is picked.
    updateSelectButton();
}

void Tfrm_freeMainForm::browseFolder(const QString& folder)
{
    // A folder that cannot be entered leaves the lists on the one they show.
    if (!ReportChooser::browseTo(folder)) return;
    fillSecondTab();
}

void Tfrm_freeMainForm::updateSelectButton()
{
    // On the second tab a file must be selected first; the first tab lets " S e c" do nothing instead.
    m_secButton->setEnabled(m_tabs->currentIndex() == 0 || !m_files->selectedItems().isEmpty());
}

// Compares with the names in the style box. The box is editable, and any text other than the two
// icon styles and "Liste" gives the one-column report view.
void Tfrm_freeMainForm::setViewStyle(const QString& style)
{
    if (style == QStringLiteral("Büyük İkon") || style == QStringLiteral("Küçük İkon")) {
        const int size = style == QStringLiteral("Büyük İkon") ? 48 : 16;
        m_list->setViewMode(QListView::IconMode);
        m_list->setIconSize(QSize(size, size));
        m_list->setFlow(QListView::LeftToRight);
    } else {
        m_list->setViewMode(QListView::ListMode);
        // "Liste" runs the names down in columns; the report view keeps one column.
        m_list->setFlow(QListView::TopToBottom);
        m_list->setWrapping(style == QLatin1String("Liste"));
    }
}

void Tfrm_freeMainForm::selectItem(const QString& name)
{
    // The tab is switched first because choicePath() reads the tab shown.
    m_tabs->setCurrentIndex(0);
    m_list->clearSelection();
    m_list->setCurrentItem(nullptr);
    // Cleared by hand, since text the user typed with nothing selected would survive: no selection
    // change fires then. A name that is not listed thus leaves an empty choice.
    edt_konum->clear();
    if (name.isEmpty()) return;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->data(Qt::UserRole).toString() == name) {
            // Making the item current also selects it, and the selection handler then writes its
            // path into the location box.
            m_list->setCurrentItem(m_list->item(i));
            return;
        }
}

QString Tfrm_freeMainForm::itemText(const QString& file) const
{
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->data(Qt::UserRole).toString() == file) return m_list->item(i)->text();
    return {};
}

void Tfrm_freeMainForm::selectFile(const QString& name)
{
    m_tabs->setCurrentIndex(1);
    m_files->clearSelection();
    m_files->setCurrentItem(nullptr);
    // The whole name must match. With no match nothing stays selected, and the button is disabled
    // by the update below.
    const QList<QListWidgetItem*> found =
        name.isEmpty() ? QList<QListWidgetItem*>() : m_files->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty()) m_files->setCurrentItem(found.first());
    updateSelectButton();
}

QString Tfrm_freeMainForm::choicePath() const
{
    // Each tab resolves against its own folder: "a.frf" typed on the first tab with "/prog" as
    // program folder gives "/prog/a.frf", while a file of the second tab is taken from the current
    // folder.
    if (m_tabs->currentIndex() == 0) return ReportChooser::choicePath(m_rules.programFolder(), edt_konum->text());
    const QList<QListWidgetItem*> selected = m_files->selectedItems();
    return ReportChooser::choicePath(QDir::currentPath(), selected.isEmpty() ? QString() : selected.first()->text());
}

void Tfrm_freeMainForm::secClick()
{
    const QString path = choicePath();
    // Only a path that was given is checked. A missing file, or a folder, brings the warning and
    // keeps the dialog open with the caller's selection untouched. An empty path goes on to
    // select(), which refuses it, so the click has no effect.
    if (!path.isEmpty() && !QFileInfo(path).isFile()) {
        m_messages.warning(QStringLiteral("Rapor Dosyası Bulunamadı : ") + path);
        return;
    }
    // The dialog is accepted only after the path is stored, so a caller that sees it accepted can
    // read the selection.
    if (m_rules.select(path)) accept();
}

// Opens the designer on the layout at `path`. An empty path starts from an empty report, which is
// how a new one is made; a layout that fails to load shows the error and opens no designer.
void Tfrm_freeMainForm::design(const QString& path)
{
    Report report;
    if (!path.isEmpty()) {
        try {
            report.load(path);
        } catch (const ReportError& e) {
            m_messages.error(e.message());
            return;
        }
    }
    // The report is declared before the designer that works on it, so it is destroyed after it.
    ReportDesignerWindow designer(report, m_messages, this);
    designer.exec();
}

void Tfrm_freeMainForm::frfDuzenleClick()
{
    design(choicePath());
}
void Tfrm_freeMainForm::fr3DuzenleClick()
{
    design(choicePath());
}
void Tfrm_freeMainForm::konumDuzenleClick()
{
    // Uses the box whichever tab is shown. The text goes on as typed, without being joined to the
    // program folder; an empty box opens an empty report.
    design(edt_konum->text().trimmed());
}

}  // namespace nor

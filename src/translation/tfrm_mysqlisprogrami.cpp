/*
 * Lists work orders from the local database beside the rows of a MySQL server, and copies, lists
 * or deletes there. Showing the dialog connects and done() drops the connection; in between, the
 * three buttons work through m_server and do nothing while it is null. setSource() keeps the
 * statement as well as opening it, because the copy is given the statement and not the grid's
 * rows. m_targetKeys runs parallel to the rows of the right grid.
 */
#include "tfrm_mysqlisprogrami.h"

#include "database.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "displayformat.h"
#include "fieldkind.h"
#include "logincontext.h"
#include "messages.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <stdexcept>

namespace nor::translation {

// btn_aktarClick() compares the status label with this text, so the label must be set from this
// constant.
const QString Tfrm_mysqlisprogrami::kConnected = QStringLiteral("Bağlandı");
const QString Tfrm_mysqlisprogrami::kFailed = QStringLiteral("Bağlantı Başarısız");

Tfrm_mysqlisprogrami::Tfrm_mysqlisprogrami(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_source(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    setObjectName(QStringLiteral("Tfrm_mysqlisprogrami"));
    setWindowTitle(QStringLiteral("NORELSA Yazılım Firebird-Mysql  Transfer Modülü"));
    resize(1000, 600);
    auto* layout = new QGridLayout(this);
    lbl_durum = new QLabel(QStringLiteral("Durum"), this);
    lbl_durum->setObjectName(QStringLiteral("lbl_durum"));
    layout->addWidget(lbl_durum, 0, 0, 1, 2);
    auto* left = new QGroupBox(QStringLiteral("Aktarılacak Kayıt (Firebird)"), this);
    auto* leftLayout = new QVBoxLayout(left);
    grd_kaynak = new QTableView(left);
    grd_kaynak->setModel(new DatasetModel(m_source.get(), grd_kaynak));
    grd_kaynak->setEditTriggers(QAbstractItemView::NoEditTriggers);
    leftLayout->addWidget(grd_kaynak);
    lbl_tumu = new QLabel(QStringLiteral("Tüm Kayıtları Getir"), left);
    lbl_tumu->setStyleSheet(QStringLiteral("color: grey;"));
    // A QLabel has no signal for a double-click, so eventFilter() catches it.
    lbl_tumu->installEventFilter(this);
    leftLayout->addWidget(lbl_tumu);
    auto* right = new QGroupBox(QStringLiteral("Aktarılan Kayıt (Mysql)"), this);
    auto* rightLayout = new QVBoxLayout(right);
    m_target = new QStandardItemModel(this);
    grd_hedef = new QTableView(right);
    grd_hedef->setModel(m_target);
    grd_hedef->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_hedef->setSelectionBehavior(QAbstractItemView::SelectRows);
    rightLayout->addWidget(grd_hedef);
    layout->addWidget(left, 1, 0);
    layout->addWidget(right, 1, 1);
    btn_aktar = new QPushButton(QStringLiteral("AKTAR"), this);
    btn_listele = new QPushButton(QStringLiteral("Tümünü Listele"), this);
    btn_sil = new QPushButton(QStringLiteral("Aktarılmış Kaydı Sil"), this);
    layout->addWidget(btn_aktar, 2, 0);
    auto* rightButtons = new QHBoxLayout;
    rightButtons->addWidget(btn_listele);
    rightButtons->addWidget(btn_sil);
    layout->addLayout(rightButtons, 2, 1);
    connect(btn_aktar, &QPushButton::clicked, this, [this] { btn_aktarClick(); });
    connect(btn_listele, &QPushButton::clicked, this, [this] { btn_listeleClick(); });
    connect(btn_sil, &QPushButton::clicked, this, [this] { btn_silClick(); });
}

// Defined here because deleting m_source needs the full Dataset type, which the header only
// declares.
Tfrm_mysqlisprogrami::~Tfrm_mysqlisprogrami() = default;

// Stores the statement for btn_aktarClick() and fills the left grid from it. A database error
// while opening is reported by the wrapper.
void Tfrm_mysqlisprogrami::setSource(const columns::ListStatement& statement)
{
    m_sourceStatement = statement;
    runReportingErrors(m_messages, [&] {
        statement.openIn(*m_source);
        m_source->fetchAll();
    });
}

// Drops the old connection first, so any failure leaves m_server null. Unreadable settings give a
// message and keep the status text; a failed connection gives a message and the red status.
void Tfrm_mysqlisprogrami::connectFromSettings()
{
    m_server.reset();
    std::optional<MysqlSettings> settings;
    try {
        settings = WorkOrderMysqlCopy::readSettings(m_session.ctx.programyolu);
    } catch (const std::exception& e) {
        m_messages.error(QString::fromStdString(e.what()));
        return;
    }
    // Without the file nothing is tried and the status stays as it is.
    if (!settings) return;
    try {
        // A connectServer that returns null without throwing also ends in kFailed, only without a
        // message.
        m_server = connectServer ? connectServer(*settings) : std::make_unique<QtMysqlServer>(*settings);
    } catch (const std::exception& e) {
        m_messages.error(QString::fromStdString(e.what()));
    }
    lbl_durum->setText(m_server ? kConnected : kFailed);
    lbl_durum->setStyleSheet(m_server ? QStringLiteral("color: blue;") : QStringLiteral("color: red;"));
}

// Returns true only if at least one row was copied. With no rows copied the closing message still
// appears, but the result is false.
bool Tfrm_mysqlisprogrami::btn_aktarClick()
{
    if (!m_server || m_source->isEmpty() || lbl_durum->text() != kConnected) return false;
    int copied = 0;
    try {
        copied =
            WorkOrderMysqlCopy::copy(m_session.db, m_session.db.defaultTransaction(), m_sourceStatement, *m_server);
    } catch (const std::exception& e) {
        m_messages.error(QString::fromStdString(e.what()));
        return false;
    }
    m_messages.information(WorkOrderMysqlCopy::kDone);
    return copied > 0;
}

// Fetches the rows before touching the grid, so an error in that call leaves the former list and
// its keys in place.
bool Tfrm_mysqlisprogrami::btn_listeleClick()
{
    if (!m_server) return false;
    QList<QVariantHash> rows;
    try {
        rows = m_server->rows(m_session.ctx.aktifsirketkodu);
    } catch (const std::exception& e) {
        m_messages.error(QString::fromStdString(e.what()));
        return false;
    }
    // Model and keys are emptied together, since btn_silClick() uses the grid row as index into
    // m_targetKeys. clear() also removes the headings, which are therefore set again below.
    m_target->clear();
    m_targetKeys.clear();
    const QStringList columns = m_server->columns();
    // Headed in words and shown as every list shows its columns: the server's
    // names ("ISLEMTARIHI") and its own forms ("2026-12-18T10:56:00") reached the user.
    // A column's figure pattern is looked up once, not for each of its cells.
    QStringList headings;
    QStringList figurePatterns;
    for (const QString& column : columns) {
        headings << displayformat::columnCaption(column);
        figurePatterns << displayformat::fieldPattern(column, QMetaType::Double);
    }
    m_target->setHorizontalHeaderLabels(headings);
    for (const QVariantHash& row : rows) {
        QList<QStandardItem*> cells;
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const QVariant value = row.value(columns.at(c));
            const int type = value.metaType().id();
            // Only floating-point values take the column's figure pattern; whole numbers, dates
            // and texts are formatted with an empty one.
            const bool figure = type == QMetaType::Double || type == QMetaType::Float;
            cells << new QStandardItem(displayformat::formatValue(value, figure ? figurePatterns.at(c) : QString()));
        }
        m_target->appendRow(cells);
        // Keeps the key as the server gave it, because the cells hold only formatted text. Exactly
        // one key per appended row keeps the two in step.
        m_targetKeys << row.value(QStringLiteral("KAYITNO"));
    }
    return true;
}

// Takes the grid's current row, with -1 standing for none. Neither the grid nor the keys change
// here, so their positions still match until the next listing.
bool Tfrm_mysqlisprogrami::btn_silClick()
{
    const int row = grd_hedef->currentIndex().isValid() ? grd_hedef->currentIndex().row() : -1;
    if (!m_server || row < 0 || row >= m_targetKeys.size()) return false;
    try {
        m_server->remove(m_targetKeys.at(row));
    } catch (const std::exception& e) {
        m_messages.error(QString::fromStdString(e.what()));
        return false;
    }
    m_messages.information(QStringLiteral("Kayıt Silindi"));
    return true;
}

void Tfrm_mysqlisprogrami::TumKayitlariGetirClick()
{
    setSource(WorkOrderMysqlCopy::source(m_session.ctx.aktifsirketkodu, 0));
}

void Tfrm_mysqlisprogrami::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    connectFromSettings();
}

// accept() and reject() both end here, so the connection is released however the dialog closes.
// The next showEvent() connects again.
void Tfrm_mysqlisprogrami::done(int result)
{
    m_server.reset();
    QDialog::done(result);
}

bool Tfrm_mysqlisprogrami::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lbl_tumu && event->type() == QEvent::MouseButtonDblClick) {
        TumKayitlariGetirClick();
        // Returning true ends the handling of the double-click here; other events go on to
        // QDialog.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace nor::translation

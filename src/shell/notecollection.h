#pragma once

#include "logincontext.h"

#include <QDate>
#include <QString>

#include <memory>

namespace nor {
class Dataset;
class Messages;
}  // namespace nor

namespace nor::shell {

/// @brief Collecting a promissory note from the cash window: the account's
/// notes still in the portfolio that the cash amount can pay, and marking
/// the chosen one collected.
class NoteCollection {
public:
    NoteCollection(Session& session, Messages& messages);
    ~NoteCollection();

    static const QString kCaption;      ///< "Ödeme Durumu Tahsil Olarak Değiştirilecek Senedi Seçin"
    static const QString kDoneCaption;  ///< "Senet Tahsil Etme ... [Senet Tahsil Edildi]"
    static const QString kDone;         ///< "Senedin Durumu Tahsil Olarak Durumu Değiştirilmiştir."
    static const QString kNoneChosen;   ///< confirming with no note chosen
    static const QString kGone;         ///< the chosen note is no longer in the portfolio

    /// The company's notes of the account in the portfolio, dated up to
    /// `today` and not larger than the cash amount rounded to a whole number,
    /// oldest first.
    bool open(const QString& accountCode, double cashAmount, const QDate& today = QDate::currentDate());
    /// Lists again with the conditions of the last open.
    bool reopen();

    /// "Onayla (F5)": the current note becomes "TAHSİL" (was "KASADAN"),
    /// stamped with today and the user, and the list is read again. Refused
    /// with a message when no note is chosen or the note has left the
    /// portfolio meanwhile.
    bool confirm(const QDate& today = QDate::currentDate());

    Dataset& list() { return *m_list; }

private:
    Session& m_session;
    Messages& m_messages;
    std::unique_ptr<Dataset> m_list;
};

}  // namespace nor::shell

#pragma once

#include <QString>

#include <any>
#include <utility>

namespace nor::shell {

/// @brief What a window is opened with: the window's class and the typed
/// values its caller hands over.
///
/// Every window that other windows open declares one request type, a plain
/// struct that names its window:
/// @code
///   struct LedgerWindowRequest {
///       static inline const QString kWindowClass = QStringLiteral("Tfrm_cari_hareket");
///       QString carikod;
///       ...
///   };
///   opener.open(LedgerWindowRequest{code, title, currency, true}, this);
/// @endcode
/// The opener hands the request to the factory the window registered, which
/// reads it back with `as<LedgerWindowRequest>()`. A host builds the request
/// of a window whose subsystem may register it only later: the command is
/// live from the moment the window is registered.
class WindowRequest {
public:
    WindowRequest() = default;

    /// A typed request for the window its type names.
    template <class Request>
    requires requires { Request::kWindowClass; }
    WindowRequest(Request request)  // NOLINT: a typed request is a window request
        : m_windowClass(Request::kWindowClass), m_input(std::move(request))
    {}

    /// A typed request for a window chosen at run time (a ledger row's
    /// source document, whichever window keeps it).
    template <class Request>
    static WindowRequest to(const QString& windowClass, Request request)
    {
        WindowRequest r;
        r.m_windowClass = windowClass;
        r.m_input = std::move(request);
        return r;
    }

    /// A window opened as it is, with no values.
    [[nodiscard]] static WindowRequest to(const QString& windowClass)
    {
        WindowRequest r;
        r.m_windowClass = windowClass;
        return r;
    }

    /// The window a main-menu command opens, through that command's gate
    /// and with what the command itself hands over.
    [[nodiscard]] static WindowRequest command(const QString& commandId, const QString& windowClass)
    {
        WindowRequest r;
        r.m_windowClass = windowClass;
        r.m_command = commandId;
        return r;
    }

    /// A main-menu command's window with typed values of the caller's.
    template <class Request>
    requires requires { Request::kWindowClass; }
    [[nodiscard]] static WindowRequest command(const QString& commandId, Request request)
    {
        WindowRequest r = to(Request::kWindowClass, std::move(request));
        r.m_command = commandId;
        return r;
    }

    [[nodiscard]] const QString& windowClass() const { return m_windowClass; }
    /// The main-menu command it goes through; empty for a typed request.
    [[nodiscard]] const QString& command() const { return m_command; }
    /// The values as the request type, or nullptr when the request holds
    /// another type or none.
    template <class Request>
    [[nodiscard]] const Request* as() const
    {
        return std::any_cast<Request>(&m_input);
    }
    [[nodiscard]] bool hasInput() const { return m_input.has_value(); }

private:
    QString m_windowClass;
    QString m_command;
    std::any m_input;
};

}  // namespace nor::shell

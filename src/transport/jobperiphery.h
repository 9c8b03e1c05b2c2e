#pragma once

#include <QString>

class QMenu;

namespace nor::transport {

class Tfrm_araclar;
class Tfrm_nakliye;

/// @brief The domestic job window's periphery: the job's state mailed to
/// its sender, the job booked to a construction site through the site
/// dialog. Each command reads the job as the window shows it and writes
/// nothing of its own.
class JobPeriphery {
public:
    /// Puts the commands into the window's "İşlemler".
    static void addCommands(Tfrm_nakliye& window, QMenu* tools);
    /// "Müşteriye E-mail olarak Gönder" (needs `NETUYGULAMA`).
    static bool mailToCustomer(Tfrm_nakliye& window);
    /// "Şantiye-Projeye İşle".
    static bool postToSite(Tfrm_nakliye& window);

    /// "Mail Gönder" of the vehicle window (needs `NETUYGULAMA`): the address is asked for.
    static void addVehicleMail(Tfrm_araclar& window);
    static bool mailVehicle(Tfrm_araclar& window);
};

}  // namespace nor::transport

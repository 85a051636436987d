#pragma once

#include <QString>

namespace velmora {

class Database;

// The appointment card of the clinic, chosen in the working settings.
enum class AppointmentCard { None, Narrow, Wide, Custom };

// The choice as the settings window writes it to app_appointment.txt: the
// first line without the blanks around it, "0" narrow, "1" wide, "2"
// custom-made; any other text, or no readable file, is no card.
AppointmentCard AppointmentCardChoice(const QString& text);
AppointmentCard ReadAppointmentCardChoice(const QString& path);

// The next appointment of a visit, kept in its own `service` row.
struct Appointment {
    QString date; // meant as dd/mm/yyyy Buddhist era; empty for no appointment
    QString time;
    QString purpose;
};

// Empty when the appointment may be saved; otherwise the message for the
// user. The date box also takes a note ("ปลายเดือน"), kept as typed; only a
// day 00 or a Christian-era year, which look like dates and are not, is refused.
QString AppointmentFault(const Appointment& appointment);

// Writes the three texts as typed into the visit's row (an empty date clears
// the appointment), in one transaction. False with the engine's text in
// *error, or an empty one when the visit is not there any more.
bool SaveAppointment(Database& db, const QString& servNo, const Appointment& appointment,
                     QString* error);

} // namespace velmora

/*
 * Turns the clinic's appointment-card setting into a card kind, checks an appointment's date
 * before it is saved, and writes the appointment into the visit's service row. The card choice
 * comes only from the first line of a settings text, and an unopenable file or unknown text gives
 * no card. AppointmentFault passes an empty date and hands any other to SavedDateFault;
 * SaveAppointment then updates the three appointment columns of one visit inside a transaction.
 */
#include "treatment/appointment.h"

#include "common/thai_text.h"
#include "data/database.h"

#include <QFile>

namespace velmora {

AppointmentCard AppointmentCardChoice(const QString& text) {
    // The settings window ends the digit with a line end; older files have none.
    const QString choice = text.section(u'\n', 0, 0).trimmed();
    if (choice == QLatin1String("0"))
        return AppointmentCard::Narrow;
    if (choice == QLatin1String("1"))
        return AppointmentCard::Wide;
    if (choice == QLatin1String("2"))
        return AppointmentCard::Custom;
    return AppointmentCard::None;
}

AppointmentCard ReadAppointmentCardChoice(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return AppointmentCard::None;
    // A digit and its line end; a few bytes more cannot make it a choice.
    return AppointmentCardChoice(QString::fromLatin1(file.read(64)));
}

// Only the date is checked; the time and purpose are saved as typed. A blank date means no
// appointment, so there is nothing to refuse.
QString AppointmentFault(const Appointment& appointment) {
    if (appointment.date.trimmed().isEmpty())
        return {};
    return SavedDateFault(appointment.date, QString());
}

bool SaveAppointment(Database& db, const QString& servNo, const Appointment& appointment,
                     QString* error) {
    error->clear();
    Transaction tx(db);
    if (!tx.ok()) {
        *error = tx.error();
        return false;
    }
    Query q(db, QStringLiteral(R"(
        update service set app_date = :app_date, app_time = :app_time, app_for = :app_for
        where serv_no = :serv_no)"));
    q.bind(QStringLiteral("app_date"), appointment.date)
        .bind(QStringLiteral("app_time"), appointment.time)
        .bind(QStringLiteral("app_for"), appointment.purpose)
        .bind(QStringLiteral("serv_no"), servNo);
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    // No row matched because the visit is gone: false with *error still empty, as cleared at the
    // start.
    if (q.rowsAffected() < 1)
        return false;
    if (!tx.commit()) {
        *error = tx.error();
        return false;
    }
    return true;
}

} // namespace velmora

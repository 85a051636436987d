/*
 * Reads the appointments that tickets booked and turns them into a printed schedule or a plain
 * text file. Both readers prepare one of the statement texts, bind the doctor's name if there is
 * one, and pass the query to readAppointments. readAppointments binds the period and collects the
 * rows in the statement's order. The statements rebuild the dd/mm/yyyy text of app_date as a
 * yyyymmdd key, so the period can be compared as text. AppointmentDoctors draws the doctor choice
 * from a list already read.
 */
#include "reports/appointment_report.h"

#include "data/database.h"
#include "reports/listing_report.h"

namespace velmora {

namespace {

// Binds the period under the app_date name, runs the prepared query and maps each row; a failed
// run returns an empty list and, when error is given, the message with its statement.
QList<ScheduledAppointment> readAppointments(Query& q, const ReportPeriod& period, QString* error) {
    BindPeriod(q, QStringLiteral("app_date"), period);
    QList<ScheduledAppointment> out;
    if (!q.exec()) {
        if (error)
            *error = q.errorWithSql();
        return out;
    }
    while (q.next())
        out.append({q.text(QStringLiteral("serv_no")), q.text(QStringLiteral("serv_date")),
                    q.text(QStringLiteral("cust_name")), q.text(QStringLiteral("app_date")),
                    q.text(QStringLiteral("app_time")), q.text(QStringLiteral("app_for")),
                    q.text(QStringLiteral("maker_no")), q.text(QStringLiteral("maker_name"))});
    return out;
}

} // namespace

QString AppointmentFromCaption(Database& db) {
    Query q(db, QStringLiteral(R"(select catagory from sevrsys)"));
    // A failed query or an empty table leaves the category empty, which selects the
    // appointment-date caption.
    const QString category = q.exec() && q.next() ? q.text(QStringLiteral("catagory")) : QString();
    // Only the exact texts "0", "1" and "2" choose the examination caption; a padded " 1" does
    // not.
    return category == u"0" || category == u"1" || category == u"2" ? QStringLiteral("วันที่ตรวจตั้งแต่")
                                                                    : QStringLiteral("วันที่นัดตั้งแต่");
}

// Both orders share the select and the period condition; Voucher sorts by serv_no, and AnimalName
// sorts by animal name in Thai collation, with serv_no breaking ties.
QString PeriodAppointmentsStatement(AppointmentOrder order) {
    // A ticket without an appointment has a blank date, which has no key in any period.
    return order == AppointmentOrder::Voucher ? QStringLiteral(R"(
        select serv_no, serv_date, cust_name, app_date, app_time, app_for, maker_no, maker_name
        from service
        where trim(app_date) not like ' '
          and (substr(app_date, 7, 4) || substr(app_date, 4, 2) || substr(app_date, 1, 2))
              between :app_date_from and :app_date_to
        order by serv_no)")
                                              : QStringLiteral(R"(
        select serv_no, serv_date, cust_name, app_date, app_time, app_for, maker_no, maker_name
        from service
        where trim(app_date) not like ' '
          and (substr(app_date, 7, 4) || substr(app_date, 4, 2) || substr(app_date, 1, 2))
              between :app_date_from and :app_date_to
        order by cust_name collate thai, serv_no)");
}

// Adds the doctor's name to the period condition; since maker_name is the same on every row, the
// rows effectively come by serv_no.
QString DoctorAppointmentsStatement() {
    return QStringLiteral(R"(
        select serv_no, serv_date, cust_name, app_date, app_time, app_for, maker_no, maker_name
        from service
        where maker_name = :maker_name and trim(app_date) not like ' '
          and (substr(app_date, 7, 4) || substr(app_date, 4, 2) || substr(app_date, 1, 2))
              between :app_date_from and :app_date_to
        order by maker_name, serv_no)");
}

QList<ScheduledAppointment> PeriodAppointments(Database& db, const ReportPeriod& period,
                                               AppointmentOrder order, QString* error) {
    Query q(db, PeriodAppointmentsStatement(order));
    return readAppointments(q, period, error);
}

QList<ScheduledAppointment> DoctorAppointments(Database& db, const ReportPeriod& period,
                                               const QString& makerName, QString* error) {
    Query q(db, DoctorAppointmentsStatement());
    // The name must equal maker_name exactly, and it is bound before readAppointments binds the
    // period and runs the query.
    q.bind(QStringLiteral("maker_name"), makerName);
    return readAppointments(q, period, error);
}

QStringList AppointmentDoctors(const QList<ScheduledAppointment>& appointments) {
    QStringList doctors;
    // Each name is checked against those kept so far, so first appearance fixes the order, and
    // blank names are skipped.
    for (const ScheduledAppointment& a : appointments)
        if (!a.makerName.isEmpty() && !doctors.contains(a.makerName))
            doctors.append(a.makerName);
    return doctors;
}

ReportDocument AppointmentDocument(const QList<ScheduledAppointment>& appointments,
                                   const QString& doctor) {
    const QString title = QStringLiteral(" รายงานการนัดพบแพทย์");
    const QString purpose = QStringLiteral("วัตถุประสงค์การนัด");
    ListingFrame frame{title, QString(), false, false};
    QList<ListingColumn> columns;
    // With no doctor, each line starts with the doctor column; with one doctor, the name moves to
    // the subtitle and the treatment date and voucher take its place. Both layouts end at 195.9
    // (127 + 68.9 and 131 + 64.9).
    if (doctor.isEmpty()) {
        columns = {{QStringLiteral("ชื่อแพทย์"), QStringLiteral("maker_name"), 0, 45},
                   {QStringLiteral("ชื่อสัตว์"), QStringLiteral("cust_name"), 46, 40},
                   {QStringLiteral("วันที่นัด"), QStringLiteral("app_date"), 87, 22},
                   {QStringLiteral("เวลานัด"), QStringLiteral("app_time"), 110, 16},
                   {purpose, QStringLiteral("app_for"), 127, 68.9}};
    } else {
        frame.subtitle = QStringLiteral("ชื่อแพทย์  ") + doctor;
        columns = {{QStringLiteral("วันที่ตรวจรัดษา"), QStringLiteral("serv_date"), 0, 24},
                   {QStringLiteral("เลขใบสำคัญ"), QStringLiteral("serv_no"), 25, 28},
                   {QStringLiteral("ชื่อสัตว์"), QStringLiteral("cust_name"), 54, 38},
                   {QStringLiteral("วันที่นัด"), QStringLiteral("app_date"), 93, 22},
                   {QStringLiteral("เวลานัด"), QStringLiteral("app_time"), 116, 14},
                   {purpose, QStringLiteral("app_for"), 131, 64.9}};
    }
    // The rows carry every field that either layout uses, so the same rows serve both.
    ReportRows rows({QStringLiteral("serv_no"), QStringLiteral("serv_date"),
                     QStringLiteral("cust_name"), QStringLiteral("app_date"),
                     QStringLiteral("app_time"), QStringLiteral("app_for"),
                     QStringLiteral("maker_name")});
    for (const ScheduledAppointment& a : appointments)
        rows.append(
            {a.servNo, a.servDate, a.custName, a.appDate, a.appTime, a.appFor, a.makerName});
    return ListingDocument(frame, columns, rows);
}

ExportResult ExportAppointments(const QString& path,
                                const QList<ScheduledAppointment>& appointments,
                                const MakerContact& maker) {
    ExportWriter out(path);
    out.addLine(QStringLiteral("<Keltrin Velmora 2.0>"));
    out.addLine(QStringLiteral("Appointment For .."));
    // Only the first appointment's doctor is named, so a list with several doctors is headed by
    // the first; an empty list leaves the name blank.
    out.addLine(QStringLiteral("Dr. : ") +
                (appointments.isEmpty() ? QString() : appointments.first().makerName));
    // Each appointment becomes a blank line, then its date and time, the animal's name, and the
    // purpose after "Rem. ".
    for (const ScheduledAppointment& a : appointments) {
        out.addLine(QString());
        out.addLine(a.appDate + QStringLiteral("  Time ") + a.appTime);
        out.addLine(a.custName);
        out.addLine(QStringLiteral("Rem. ") + a.appFor);
    }
    out.addLine(QStringLiteral(" "));
    out.addLine(QStringLiteral(" "));
    // The maker's address and contact come last, after two lines holding a single space.
    out.addLine(maker.webAddress);
    out.addLine(maker.contact);
    return out.finish();
}

} // namespace velmora

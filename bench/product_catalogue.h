#pragma once

#include "seeded_random.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

// The drug kinds of the price list, in the order of DrugKindTexts().
enum class DrugKind {
    Fees,
    Antibiotics,
    PainRelief,
    Steroids,
    Digestive,
    Respiratory,
    Allergy,
    HeartKidney,
    Dewormers,
    FleaTick,
    Skin,
    EyeEar,
    Vitamins,
    Vaccines,
    Fluids,
    Sedation,
    Supplies,
    Food,
    Accessories,
};
constexpr int kDrugKindCount = 19;
QStringList DrugKindTexts();

// How a product is counted out on a line and bought in on a receipt.
enum class ProductForm {
    Fee,
    Tablet,
    Capsule,
    Sachet,
    Bottle, // syrups, drops, shampoos, solutions
    Tube,   // creams, gels, spot-on pipettes
    Injection,
    Vaccine,
    Chewable,
    Fluid,
    SupplyPiece,
    SupplyPack,
    FoodBag,
    FoodCan,
    Accessory,
};

// Which animals a product is meant for.
enum class Species { Any, Dog, Cat, Other };

struct CatalogueProduct {
    QString code;
    QString name;
    QString unit;
    QString group;
    DrugKind kind = DrugKind::Fees;
    ProductForm form = ProductForm::Fee;
    Species species = Species::Any;
    bool stocked = false;
    double taxRate = 7;
    double buyPrice = 0;
    double sellPrice = 0;
    double reorderPoint = 0;
    double packSize = 1; // received in whole packs
    QString warnTerm;
    QString dose1, dose2, dose3, timeOfUse;
    QString properties;
    int feeBase = -1; // index into FeeBaseNames() for fees
};

// Prices as a clinic writes them: satang only on the cheapest items.
double RoundPrice(double price);

// Names of the treatment fees the visits charge; a fee product belongs to one,
// several when it is priced by the animal's weight.
QStringList FeeBaseNames();
int FeeBaseIndex(const QString& name);

// The usage texts offered as doses (the `how` list).
QStringList UsageTexts();

// A price list of about `count` products (every fee whatever the count, then
// drugs, vaccines, supplies, food and goods in proportion), codes unique, names
// at most 40 characters.
QList<CatalogueProduct> BuildProductCatalogue(int count, SeededRandom& random);

} // namespace velmora

#include "save/records/CardRecords.h"

#include "save/records/RecordDescriptor.h"

const RecordDescriptor<PlayerCards::PlayerCardAttribute>& PlayerCards::PlayerCardAttribute::Descriptor() {
  static const RecordDescriptor<PlayerCards::PlayerCardAttribute> d(
      "ProtoModels.PlayerCards.PlayerCardAttribute",
      {
          Field(1, "attributeType", &PlayerCards::PlayerCardAttribute::attributeType),
          Field(2, "level", &PlayerCards::PlayerCardAttribute::level),
          Field(3, "experience", &PlayerCards::PlayerCardAttribute::experience),
      });
  return d;
}

const RecordDescriptor<PlayerCards::PlayerCard>& PlayerCards::PlayerCard::Descriptor() {
  static const RecordDescriptor<PlayerCards::PlayerCard> d(
      "ProtoModels.PlayerCards.PlayerCard", {
                                                Field(1, "cardTemplateId", &PlayerCards::PlayerCard::cardTemplateId),
                                                Field(2, "cardId", &PlayerCards::PlayerCard::cardId),
                                                Field(3, "attributes", &PlayerCards::PlayerCard::attributes),
                                            });
  return d;
}

const RecordDescriptor<PlayerCards>& PlayerCards::Descriptor() {
  static const RecordDescriptor<PlayerCards> d("ProtoModels.PlayerCards",
                                               {
                                                   Field(1, "activeCardIndex", &PlayerCards::activeCardIndex),
                                                   Field(2, "cards", &PlayerCards::cards),
                                               });
  return d;
}

const RecordDescriptor<CardData::Card>& CardData::Card::Descriptor() {
  static const RecordDescriptor<CardData::Card> d("ProtoModels.CardData.Card",
                                                  {
                                                      Field(1, "id", &CardData::Card::id),
                                                      Field(2, "level", &CardData::Card::level),
                                                      Field(3, "cardCount", &CardData::Card::cardCount),
                                                      Field(4, "isNew", &CardData::Card::isNew),
                                                  });
  return d;
}

const RecordDescriptor<CardData>& CardData::Descriptor() {
  static const RecordDescriptor<CardData> d("ProtoModels.CardData", {
                                                                        Field(1, "cards", &CardData::cards),
                                                                    });
  return d;
}

const RecordDescriptor<CardsProtfolio::Card>& CardsProtfolio::Card::Descriptor() {
  static const RecordDescriptor<CardsProtfolio::Card> d("ProtoModels.CardsProtfolio.Card",
                                                        {
                                                            Field(1, "cardId", &CardsProtfolio::Card::cardId),
                                                            Field(2, "index", &CardsProtfolio::Card::index),
                                                            Field(3, "isSet", &CardsProtfolio::Card::isSet),
                                                        });
  return d;
}

const RecordDescriptor<CardsProtfolio>& CardsProtfolio::Descriptor() {
  static const RecordDescriptor<CardsProtfolio> d("ProtoModels.CardsProtfolio",
                                                  {
                                                      Field(1, "selectedCards", &CardsProtfolio::selectedCards),
                                                  });
  return d;
}

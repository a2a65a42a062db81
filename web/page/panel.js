// The panel: the 22 boxes under their captions and the four mode buttons,
// built from the engine's parameter table. Where each group stands is the
// page's own layout: two columns, as in the window.

const COLUMNS = [
  ['label3', 'label1', 'label7', 'label6'],
  ['label4', 'label2', 'label10', 'label5'],
];

function element(tag, attributes = {}, text = '') {
  const node = document.createElement(tag);
  Object.entries(attributes).forEach(([key, value]) => node.setAttribute(key, value));
  node.textContent = text;
  return node;
}

function groupBox(table, group) {
  const fieldset = element('fieldset', { id: group.label, class: 'group', title: group.hint });
  fieldset.append(element('legend', {}, group.caption));
  table.boxes.filter((box) => box.group === group.caption).forEach((box) => {
    const row = element('label', { class: 'box', title: `${box.name}. ${group.hint}` });
    if (box.place !== box.group) {
      row.append(element('span', { class: 'place' }, box.place));
    }
    const input = element('input', {
      id: box.box, name: box.alias, type: 'text', spellcheck: 'false', autocomplete: 'off',
      'aria-label': box.name, 'aria-description': group.hint,
    });
    input.value = box.default;
    row.append(input);
    fieldset.append(row);
  });
  return fieldset;
}

// Fills `form` with the boxes and the buttons; returns the inputs in table
// order and the buttons by mode name.
export function buildPanel(form, table) {
  const byLabel = new Map(table.groups.map((group) => [group.label, group]));
  COLUMNS.forEach((labels, index) => {
    const column = element('div', { class: `column column${index + 1}` });
    labels.forEach((label) => column.append(groupBox(table, byLabel.get(label))));
    form.append(column);
  });
  const buttons = new Map();
  const row = element('div', { class: 'modes' });
  table.modes.forEach((mode) => {
    const button = element('button', { id: mode.name, type: 'button', title: `${mode.title} (Alt+${mode.key.toUpperCase()})`, 'aria-pressed': 'false' }, mode.name);
    buttons.set(mode.name, button);
    row.append(button);
  });
  form.querySelector('.column1').append(row);
  const inputs = table.boxes.map((box) => form.querySelector(`#${box.box}`));
  return { inputs, buttons };
}
